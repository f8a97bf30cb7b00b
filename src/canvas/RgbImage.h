// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <vector>

namespace marivel {

// 0xFFRRGGBB, the layout of a 32-bit RGB picture row in memory on little-endian machines.
using Rgb = std::uint32_t;

constexpr Rgb rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (Rgb(r) << 16) | (Rgb(g) << 8) | Rgb(b);
}
constexpr std::uint8_t redOf(Rgb c) { return std::uint8_t(c >> 16); }
constexpr std::uint8_t greenOf(Rgb c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t blueOf(Rgb c) { return std::uint8_t(c); }

constexpr Rgb Black = rgb(0, 0, 0);
constexpr Rgb White = rgb(255, 255, 255);
constexpr Rgb Teal = rgb(0, 128, 128);
constexpr Rgb Red = rgb(255, 0, 0);

// A picture of 8-bit colour indices seen through a colour table: the pixel at column x,
// row y (from the top) is topRow[y * rowStep + x].
struct IndexedPicture {
  int width = 0;
  int height = 0;
  const std::uint8_t* topRow = nullptr;
  int rowStep = 0;
  const Rgb* colours = nullptr;  // 256 entries
};

// A persistent RGB picture with the little drawing the windows need: a pen that draws
// lines excluding their end point, filled rectangles, drawing an indexed picture at an
// offset and a nearest-pixel stretched copy. Everything is clipped to the picture.
class RgbImage {
 public:
  RgbImage(int width, int height, Rgb fill = White);

  int width() const { return width_; }
  int height() const { return height_; }
  const Rgb* pixels() const { return pixels_.data(); }
  Rgb pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  void setPixel(int x, int y, Rgb colour);  // ignored outside the picture

  // The rectangle [left, right) x [top, bottom).
  void fillRect(int left, int top, int right, int bottom, Rgb colour);

  void moveTo(int x, int y);
  // A one-pixel line from the pen position to (x, y), the end point excluded; the pen
  // then stands at (x, y).
  void lineTo(int x, int y, Rgb colour);

  // Draws the indexed picture with its top-left corner at (dx, dy).
  void drawIndexed(const IndexedPicture& picture, int dx, int dy);

  // Copies the source rectangle onto the destination rectangle, scaling each axis with
  // the nearest source pixel. Widths and heights must be positive.
  void stretchFrom(const RgbImage& source, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                   int dh);

  // The same pictures; the pen position is not part of a picture.
  friend bool operator==(const RgbImage& a, const RgbImage& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace marivel
