// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "curve/CurvePresets.h"

#include <cmath>

namespace marivel {

namespace {

// The shape's height 0..1 at x = i / (n - 1) (ramps) or phase i / n (periodic shapes).
long double height(CurveShape shape, int i, int n) {
  const long double x = static_cast<long double>(i) / (n - 1);
  const long double phase = static_cast<long double>(i) / n;
  // Attack and decay fall by e^-5 over the period, scaled to reach both ends exactly.
  const long double floor = std::exp(-5.0L);
  switch (shape) {
    case CurveShape::SawUp:
      return x;
    case CurveShape::SawDown:
      return 1 - x;
    case CurveShape::Triangle:
      return phase <= 0.5L ? 2 * phase : 2 - 2 * phase;
    case CurveShape::Square:
      return 2 * i < n ? 1 : 0;
    case CurveShape::Attack:
      return (1 - std::exp(-5 * x)) / (1 - floor);
    case CurveShape::Decay:
      return (std::exp(-5 * x) - floor) / (1 - floor);
  }
  return 0;
}

}  // namespace

bool shapeFalls(CurveShape shape) {
  return shape == CurveShape::SawDown || shape == CurveShape::Decay;
}

bool shapeHappensOnce(CurveShape shape) {
  return shape != CurveShape::Triangle && shape != CurveShape::Square;
}

void fillShape(EditCurve& curve, CurveShape shape, ShapeSpan span) {
  const int n = curve.PointCount;
  const int rise = span.high - span.low;
  for (int i = 0; i < n; ++i)
    curve.Points[i] = std::uint8_t(std::nearbyint(span.low + height(shape, i, n) * rise));
}

void fillRandom(EditCurve& curve, std::minstd_rand& generator) {
  std::uniform_int_distribution<int> value(0, MaxPointValue);
  for (int i = 0; i < curve.PointCount; ++i) curve.Points[i] = std::uint8_t(value(generator));
}

}  // namespace marivel
