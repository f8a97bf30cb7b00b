// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "curve/EditCurve.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace marivel {

CurvePick pointUnderPointer(const EditCurve& curve, int x, int y) {
  const int count = curve.PointCount;
  // The window wraps sideways: a pointer left of it stands for the right end.
  const int u = ((x % 256) + 256) % 256;
  const int row = std::clamp(y, 0, int(MaxPointValue));
  // u × count / 255 is never halfway between two integers, so the tie rule is moot.
  const auto nearest = static_cast<int>(std::nearbyint(static_cast<long double>(u) * count / 255));
  return {nearest % count, static_cast<std::uint8_t>(MaxPointValue - row)};
}

void fillToEnd(EditCurve& curve, int point, std::uint8_t value) {
  std::fill(curve.Points.begin() + point, curve.Points.begin() + curve.PointCount, value);
}

void raiseCurve(EditCurve& curve, int step) {
  for (int i = 0; i < curve.PointCount; ++i) {
    curve.Points[i] = static_cast<std::uint8_t>(std::clamp(curve.Points[i] + step, 0, 99));
  }
}

void shiftCurve(EditCurve& curve, bool right) {
  const auto copy = curve.Points;
  const int count = curve.PointCount;
  const int from = right ? count - 1 : 1;  // (i - 1) or (i + 1) modulo count
  for (int i = 0; i < count; ++i) curve.Points[i] = copy[(i + from) % count];
}

void sineFill(EditCurve& curve, int amplitude) {
  // The evaluation order decides the last bits, and so which side of a whole number
  // a value falls on.
  constexpr long double degree = 0.0174532925199432957692369076848861271L;  // π/180
  const long double scale = static_cast<long double>(amplitude) * 0.01L * 50;
  const int count = curve.PointCount;
  for (int i = 0; i < count; ++i) {
    const long double angle = static_cast<long double>(i) / count * 360 * degree;
    curve.Points[i] = static_cast<std::uint8_t>(std::trunc(scale * std::sin(angle) + 50));
  }
}

int pointCountFromText(std::string_view text) {
  // Leading blanks and a sign are part of a whole number, as the field's own parsing has it.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return MinPointCount;
  }
  return std::clamp(value, MinPointCount, MaxPointCount);
}

void resampleCurve(EditCurve& curve, int newCount) {
  const int old = curve.PointCount;
  const auto copy = curve.Points;
  curve.PointCount = static_cast<std::uint8_t>(newCount);
  for (int j = 0; j < newCount; ++j) {
    const auto pos = static_cast<float>(static_cast<long double>(old * j) / newCount);
    const auto k = static_cast<int>(std::trunc(pos));
    const float f = pos - static_cast<float>(k);
    const int a = copy[k % old];
    const int b = copy[(k + 1) % old];
    curve.Points[j] =
        static_cast<std::uint8_t>(std::trunc(static_cast<long double>(b - a) * f + a));
  }
}

}  // namespace marivel
