// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "canvas/RgbImage.h"
#include "curve/EditCurve.h"

namespace marivel {

// The edit window is a picture of this size; the curve spans EditWindowWidth columns and
// point 0 is drawn again one column past the right edge.
inline constexpr int EditWindowWidth = 255;
inline constexpr int EditWindowHeight = 99;
inline constexpr int CentreRow = 49;

// The column of curve point i (0 .. PointCount; PointCount is point 0's second copy).
int curveColumn(int i, int pointCount);

// What the overlay shows behind the curve: the overview picture and the selection on it.
struct OverlaySource {
  const RgbImage* overview = nullptr;
  int left = 0;                  // column a of the left marker
  int right = 0;                 // column b of the right marker, > left
  float selectionSeconds = 0.f;  // the selection's length, >= 0
  float period = 0.f;            // seconds, > 0
};

// The whole edit window: the background (black, or the overlay when one is given), the
// teal centre line and the red closed curve.
void drawEditWindow(RgbImage& image, const EditCurve& curve, const OverlaySource* overlay);

// Sets point p to value and redraws only the two segments that meet at it, over a picture
// that holds the last drawing of the curve without an overlay.
void drawPointChange(RgbImage& image, EditCurve& curve, int point, std::uint8_t value);

}  // namespace marivel
