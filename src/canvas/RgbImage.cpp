// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "canvas/RgbImage.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace marivel {

// Keeps a picture as one vector of pixels, row after row from the top, and draws into it. Each
// drawing method clips for itself before it writes, so coordinates may lie outside the picture.
// moveTo and lineTo share the pen, which is not clipped and carries over from one line to the
// next.
RgbImage::RgbImage(int width, int height, Rgb fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill) {}

void RgbImage::setPixel(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[std::size_t(y) * width_ + x] = colour;
}

void RgbImage::fillRect(int left, int top, int right, int bottom, Rgb colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) {
    std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * width_ + left, std::max(right - left, 0),
                colour);
  }
}

void RgbImage::moveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void RgbImage::lineTo(int x, int y, Rgb colour) {
  // Bresenham over the same pixels whichever way the line is drawn, so that a line drawn
  // back over another erases it exactly; the end point is left out, as a pen line does.
  int x0 = penX_, y0 = penY_, x1 = x, y1 = y;
  // Ordered by x, then y, so the walk below only ever steps x upwards; sy alone gives the vertical
  // direction.
  if (std::pair(x1, y1) < std::pair(x0, y0)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int dx = x1 - x0, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    // Compared with x and y, not x1 and y1, because after a swap the end to leave out is where the
    // walk starts. From (0, 0) to (2, 1) this draws (0, 0) and (1, 1); the way back draws (1, 1)
    // and (2, 1).
    if (x0 != x || y0 != y) setPixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ++x0;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  moveTo(x, y);
}

void RgbImage::drawIndexed(const IndexedPicture& picture, int dx, int dy) {
  if (picture.topRow == nullptr || picture.colours == nullptr) return;
  for (int y = 0; y < picture.height; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    const std::uint8_t* row = picture.topRow + std::ptrdiff_t(y) * picture.rowStep;
    // With dx = -3, a picture 20 wide and 10 columns here, x runs from 3 to 12 and lands on
    // columns 0 to 9.
    const int x0 = std::max(0, -dx), x1 = std::min(picture.width, width_ - dx);
    Rgb* out = pixels_.data() + std::size_t(ty) * width_ + dx;
    for (int x = x0; x < x1; ++x) out[x] = picture.colours[row[x]];
  }
}

void RgbImage::stretchFrom(const RgbImage& source, int sx, int sy, int sw, int sh, int dx, int dy,
                           int dw, int dh) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  for (int y = 0; y < dh; ++y) {
    const int ty = dy + y;
    if (ty < 0 || ty >= height_) continue;
    // Multiplied in 64 bits before dividing, so large sizes do not overflow. With sh = 2 and dh =
    // 4 the source rows are 0, 0, 1, 1.
    const int fy = sy + int(std::int64_t(y) * sh / dh);
    if (fy < 0 || fy >= source.height_) continue;
    for (int x = 0; x < dw; ++x) {
      const int tx = dx + x;
      const int fx = sx + int(std::int64_t(x) * sw / dw);
      if (tx < 0 || tx >= width_ || fx < 0 || fx >= source.width_) continue;
      pixels_[std::size_t(ty) * width_ + tx] = source.pixel(fx, fy);
    }
  }
}

}  // namespace marivel
