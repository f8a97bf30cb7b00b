// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "overview/IndexedBitmap.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace marivel {

namespace {

// The halftone table: the twenty static colours of an 8-bit display at both ends, a
// 6 x 6 x 6 colour cube and a grey ramp between them.
ColourTable makeDefaultColourTable() {
  constexpr Rgb low[10] = {rgb(0, 0, 0),      rgb(128, 0, 0),     rgb(0, 128, 0),
                           rgb(128, 128, 0),  rgb(0, 0, 128),     rgb(128, 0, 128),
                           rgb(0, 128, 128),  rgb(192, 192, 192), rgb(192, 220, 192),
                           rgb(166, 202, 240)};
  constexpr Rgb high[10] = {rgb(255, 251, 240), rgb(160, 160, 164), rgb(128, 128, 128),
                            rgb(255, 0, 0),     rgb(0, 255, 0),     rgb(255, 255, 0),
                            rgb(0, 0, 255),     rgb(255, 0, 255),   rgb(0, 255, 255),
                            rgb(255, 255, 255)};
  ColourTable table{};
  std::size_t index = 0;
  for (const Rgb c : low) table[index++] = c;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        table[index++] = rgb(std::uint8_t(51 * r), std::uint8_t(51 * g), std::uint8_t(51 * b));
      }
    }
  }
  for (int grey = 1; index < 246; ++grey) {
    const auto level = std::uint8_t(grey * 255 / 21);
    table[index++] = rgb(level, level, level);
  }
  for (const Rgb c : high) table[index++] = c;
  return table;
}

}  // namespace

const ColourTable& defaultColourTable() {
  static const ColourTable table = makeDefaultColourTable();
  return table;
}

IndexedBitmap::IndexedBitmap() : colours_(defaultColourTable()) {}

void IndexedBitmap::setPaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                                    std::uint8_t blue) {
  colours_[index] = rgb(red, green, blue);
}

void IndexedBitmap::setWidth(std::int32_t width) {
  if (width != 0 && height_ != 0)
    resize(width, height_);
  else
    pixels_ = {};
  width_ = width;
}

void IndexedBitmap::setHeight(std::int32_t height) {
  if (width_ != 0 && height != 0)
    resize(width_, height);
  else
    pixels_ = {};
  height_ = height;
}

void IndexedBitmap::resize(std::int32_t width, std::int32_t height) {
  if (bits() == nullptr) {
    makePixels(width, height);
    return;
  }
  const std::vector<std::uint8_t> old = std::move(pixels_);
  const std::int32_t oldTop = topRowOffset_, oldStep = rowStep_;
  const std::int32_t oldWidth = pixelsWidth_, oldHeight = pixelsHeight_;
  pixels_ = {};
  makePixels(width, height);
  if (bits() == nullptr) return;
  // The old picture stays at the top-left corner, cut off where the new size is smaller.
  const std::int32_t columns = std::min(oldWidth, width), rows = std::min(oldHeight, height);
  for (std::int32_t y = 0; y < rows; ++y) {
    std::memcpy(bits() + topRowOffset_ + std::ptrdiff_t(y) * rowStep_,
                old.data() + oldTop + std::ptrdiff_t(y) * oldStep, std::size_t(columns));
  }
}

void IndexedBitmap::makePixels(std::int32_t width, std::int32_t height) {
  pictureColours_ = colours_;
  // Widened, so that no size can overflow the row arithmetic.
  const std::int64_t stride = (std::int64_t(width) + 3) & ~std::int64_t(3);
  // Only a bottom-up bitmap of a size the row offsets can address is made; anything else
  // leaves it without pixels.
  const std::int64_t bytes = stride * height;
  if (width <= 0 || height <= 0 || bytes > std::numeric_limits<std::int32_t>::max()) {
    stride_ = topRowOffset_ = rowStep_ = pixelsWidth_ = pixelsHeight_ = 0;
    return;
  }
  stride_ = std::int32_t(stride);
  topRowOffset_ = (height - 1) * stride_;
  rowStep_ = -stride_;
  pixelsWidth_ = width;
  pixelsHeight_ = height;
  pixels_.assign(std::size_t(bytes), 0);
}

IndexedPicture IndexedBitmap::picture() const {
  if (bits() == nullptr) return {};
  return {pixelsWidth_, pixelsHeight_, bits() + topRowOffset_, rowStep_, pictureColours_.data()};
}

}  // namespace marivel
