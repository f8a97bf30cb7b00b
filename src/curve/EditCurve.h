// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace marivel {

// The hand-drawn closed curve: entries 0 .. PointCount - 1 of Points, each 0..99,
// 50 on the centre line. Readers take indices modulo PointCount.
struct EditCurve {
  std::array<std::uint8_t, 256> Points{};
  std::uint8_t PointCount = 40;  // 2..255
};

inline constexpr int MinPointCount = 2;
inline constexpr int MaxPointCount = 255;
inline constexpr std::uint8_t MaxPointValue = 99;

// The point a pointer position of the edit window (pixels, any values) selects, and the
// value its row stands for.
struct CurvePick {
  int point = 0;           // 0 .. PointCount - 1
  std::uint8_t value = 0;  // 0..99
};
CurvePick pointUnderPointer(const EditCurve& curve, int x, int y);

// Points p .. PointCount - 1 become value; the points before p keep theirs.
void fillToEnd(EditCurve& curve, int point, std::uint8_t value);

// Adds step to every point, each limited to 0..99.
void raiseCurve(EditCurve& curve, int step);

// Moves the curve one point to the right (the last point becomes point 0) or to the left.
void shiftCurve(EditCurve& curve, bool right);

// One period of a sine of the given amplitude (0..99, percent of the half height) around
// the centre line.
void sineFill(EditCurve& curve, int amplitude);

// The number of points a text of the point-count field asks for: its whole number limited
// to 2..255; a text that is no whole number counts as 2.
int pointCountFromText(std::string_view text);

// Gives the curve newCount points (2..255) that sample the old closed curve at the
// phases j / newCount by linear interpolation. Entries from newCount upward keep theirs.
void resampleCurve(EditCurve& curve, int newCount);

}  // namespace marivel
