// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "curve/EditWindow.h"

#include <cmath>

namespace marivel {

namespace {

constexpr int W = EditWindowWidth;

int rowOf(std::uint8_t value) { return MaxPointValue - value; }

// A truncated column count limited to 0..limit; a length that is no number gives 0.
int columnsOf(long double columns, int limit) {
  if (!(columns > 0)) return 0;
  return columns >= limit ? limit : static_cast<int>(std::trunc(columns));
}

void drawOverlay(RgbImage& image, const OverlaySource& overlay) {
  const RgbImage& overview = *overlay.overview;
  const int a = overlay.left, b = overlay.right;
  const int rows = overview.height() - 1;  // the overview's last row is left out
  const float length = overlay.selectionSeconds;
  if (overlay.period > length) {
    // Shorter than one period: the selection takes its share of the width, black after it.
    image.fillRect(0, 0, W, EditWindowHeight + 1, Black);
    const int e = columnsOf(static_cast<long double>(length) / overlay.period * W, W);
    image.stretchFrom(overview, a, 0, b - a, rows, 0, 0, e, EditWindowHeight);
  } else {
    // One period's worth of the selection fills the window; it takes one column past it.
    const int e = columnsOf(static_cast<long double>(overlay.period) / length * (b - a), b - a);
    image.stretchFrom(overview, a, 0, e + 1, rows, 0, 0, W, EditWindowHeight);
  }
}

}  // namespace

int curveColumn(int i, int pointCount) { return i * W / pointCount; }

void drawEditWindow(RgbImage& image, const EditCurve& curve, const OverlaySource* overlay) {
  if (overlay != nullptr && overlay->overview != nullptr) {
    drawOverlay(image, *overlay);
  } else {
    image.fillRect(0, 0, W, EditWindowHeight + 1, Black);
  }
  image.moveTo(0, CentreRow);
  image.lineTo(W, CentreRow, Teal);
  const int count = curve.PointCount;
  image.moveTo(0, rowOf(curve.Points[0]));
  for (int i = 1; i <= count; ++i) {
    image.lineTo(curveColumn(i, count), rowOf(curve.Points[i % count]), Red);
  }
}

void drawPointChange(RgbImage& image, EditCurve& curve, int point, std::uint8_t value) {
  const int count = curve.PointCount;
  const int p = point;
  const int q = (p + count - 1) % count;
  const int xn = curveColumn(p + 1, count), xp = curveColumn(p, count);
  const int xq = curveColumn(q, count);
  const int rq = rowOf(curve.Points[q]);
  const int rp = rowOf(curve.Points[p]);
  const int rn = rowOf(curve.Points[(p + 1) % count]);
  const int y = rowOf(value);

  // From the next point over p to the previous one; point 0's left neighbour is at the
  // right end, where point 0 is drawn a second time.
  const auto segments = [&](int fromRow, int atRow, int toRow, Rgb colour) {
    image.moveTo(xn, fromRow);
    image.lineTo(xp, atRow, colour);
    if (p == 0) image.moveTo(W, atRow);
    image.lineTo(xq, toRow, colour);
  };
  segments(rn, rp, rq, Black);
  curve.Points[p] = value;
  segments(CentreRow, CentreRow, CentreRow, Teal);
  segments(rn, y, rq, Red);
}

}  // namespace marivel
