// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "canvas/RgbImage.h"

namespace marivel {

using ColourTable = std::array<Rgb, 256>;

// The colour table every bitmap starts with: the halftone table of an 8-bit display. Of it
// only entries 0 (black) and 2 (dark green) are ever shown.
const ColourTable& defaultColourTable();

// An 8-bit indexed bitmap whose bottom-up pixel memory is written directly. Its pixels
// are made when both sizes are set, and made again at every change of size, keeping the
// old picture at the top-left corner; the picture takes the colour table as it stood then.
class IndexedBitmap {
 public:
  IndexedBitmap();

  void setPaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void setWidth(std::int32_t width);
  void setHeight(std::int32_t height);

  // Start of the pixel memory, or nullptr while there are no pixels.
  std::uint8_t* bits() { return pixels_.empty() ? nullptr : pixels_.data(); }
  const std::uint8_t* bits() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  std::int32_t topRowOffset() const { return topRowOffset_; }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::int32_t stride() const { return stride_; }
  std::int32_t rowStep() const { return rowStep_; }

  // The picture as drawn on a canvas, of the size its pixels were made with. Empty (no
  // pixels) while there are none.
  IndexedPicture picture() const;

 private:
  void resize(std::int32_t width, std::int32_t height);
  void makePixels(std::int32_t width, std::int32_t height);

  ColourTable colours_;
  ColourTable pictureColours_{};
  std::vector<std::uint8_t> pixels_;
  std::int32_t topRowOffset_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t stride_ = 0;
  std::int32_t rowStep_ = 0;
  // The size the pixel memory was made for; the size fields follow only after it is made.
  std::int32_t pixelsWidth_ = 0;
  std::int32_t pixelsHeight_ = 0;
};

}  // namespace marivel
