// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "overview/TBitmapSection.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace marivel {

namespace {

// Offsets into the 40-byte header.
constexpr int BiSize = 0, BiWidth = 4, BiHeight = 8, BiPlanes = 12, BiBitCount = 14, BiClrUsed = 32,
              ColourTable = 40;

void putLe(BitmapInfo& info, int offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) info[std::size_t(offset + i)] = std::uint8_t(value >> (8 * i));
}

std::uint32_t getLe(const BitmapInfo& info, int offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t(info[std::size_t(offset + i)]) << (8 * i);
  return value;
}

void putColour(BitmapInfo& info, int index, std::uint8_t red, std::uint8_t green,
               std::uint8_t blue) {
  std::uint8_t* entry = info.data() + ColourTable + 4 * index;
  entry[0] = blue;
  entry[1] = green;
  entry[2] = red;
  entry[3] = 0;
}

// The halftone table: the twenty static colours of an 8-bit display at both ends, a
// 6 x 6 x 6 colour cube and a grey ramp between them. Only entries 0 (black) and
// 2 (dark green) of it are ever shown.
BitmapInfo makeDefaultBitmapInfo() {
  BitmapInfo info{};
  putLe(info, BiSize, 40, 4);
  putLe(info, BiPlanes, 1, 2);
  putLe(info, BiBitCount, 8, 2);

  struct Colour {
    std::uint8_t r, g, b;
  };
  constexpr Colour low[10] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                              {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                              {192, 220, 192}, {166, 202, 240}};
  constexpr Colour high[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                               {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                               {0, 255, 255},   {255, 255, 255}};
  int index = 0;
  for (const Colour& c : low) putColour(info, index++, c.r, c.g, c.b);
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        putColour(info, index++, std::uint8_t(51 * r), std::uint8_t(51 * g), std::uint8_t(51 * b));
      }
    }
  }
  for (int grey = 1; index < 246; ++grey) {
    const auto level = std::uint8_t(grey * 255 / 21);
    putColour(info, index++, level, level, level);
  }
  for (const Colour& c : high) putColour(info, index++, c.r, c.g, c.b);
  return info;
}

}  // namespace

const BitmapInfo& DefaultBitmapInfo() {
  static const BitmapInfo info = makeDefaultBitmapInfo();
  return info;
}

std::optional<LogicalPalette> PaletteFromColorTable(const BitmapInfo& info) {
  std::uint32_t n = getLe(info, BiClrUsed, 4);
  if (n == 0) {
    switch (getLe(info, BiBitCount, 2)) {
      case 1:
        n = 2;
        break;
      case 4:
        n = 16;
        break;
      case 8:
        n = 256;
        break;
      default:
        n = 0;
        break;
    }
  }
  if (n == 0) return std::nullopt;
  // The block holds 256 entries; a larger count would name colours that are not there.
  n = std::min<std::uint32_t>(n, 256);
  LogicalPalette palette(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t* entry = info.data() + ColourTable + 4 * i;
    palette[i] = PaletteEntry{entry[2], entry[1], entry[0], 0};
  }
  return palette;
}

TBitmapSection::TBitmapSection() : info_(DefaultBitmapInfo()) {}

void TBitmapSection::SetPaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                                     std::uint8_t blue) {
  putColour(info_, index, red, green, blue);
}

void TBitmapSection::SetWidth(std::int32_t width) {
  if (width != 0 && sectionHeight_ != 0)
    Resize(width, sectionHeight_);
  else
    dropImage();
  sectionWidth_ = width;
}

void TBitmapSection::SetHeight(std::int32_t height) {
  if (sectionWidth_ != 0 && height != 0)
    Resize(sectionWidth_, height);
  else
    dropImage();
  sectionHeight_ = height;
}

void TBitmapSection::Resize(std::int32_t width, std::int32_t height) {
  if (Bits() == nullptr) {
    CreateSection(width, height);
    return;
  }
  // The old pixels with their geometry stand in for a temporary copy of this bitmap.
  const std::vector<std::uint8_t> old = std::move(section_);
  const std::int32_t oldTop = topRowOffset_, oldStep = rowStep_;
  const std::int32_t oldWidth = bitsWidth_, oldHeight = bitsHeight_;
  dropImage();
  CreateSection(width, height);
  if (Bits() == nullptr) return;
  // The old picture stays at the top-left corner, cut off where the new size is smaller.
  const std::int32_t columns = std::min(oldWidth, width), rows = std::min(oldHeight, height);
  for (std::int32_t y = 0; y < rows; ++y) {
    std::memcpy(Bits() + topRowOffset_ + std::ptrdiff_t(y) * rowStep_,
                old.data() + oldTop + std::ptrdiff_t(y) * oldStep, std::size_t(columns));
  }
}

void TBitmapSection::CopyFrom(const TBitmapSection& other) {
  if (&other == this) return;
  info_ = other.info_;
  SetWidth(other.sectionWidth_);
  SetHeight(other.sectionHeight_);
  // Both sections now have the same geometry unless one of them could not be made.
  if (Bits() != nullptr && other.Bits() != nullptr) {
    std::memcpy(Bits(), other.Bits(), std::min(section_.size(), other.section_.size()));
  }
}

void TBitmapSection::CreateSection(std::int32_t width, std::int32_t height) {
  // Widened, so that no size can overflow the row arithmetic.
  const std::int64_t stride = (std::int64_t(width) + 3) & ~std::int64_t(3);
  putLe(info_, BiWidth, std::uint32_t(width), 4);
  putLe(info_, BiHeight, std::uint32_t(height), 4);
  palette_ = PaletteFromColorTable(info_);
  paletteColours_.fill(Black);
  if (palette_) {
    for (std::size_t i = 0; i < palette_->size(); ++i) {
      const PaletteEntry& e = (*palette_)[i];
      paletteColours_[i] = rgb(e.red, e.green, e.blue);
    }
  }
  // Only a bottom-up section of a size the row offsets can address is made; anything else
  // leaves the bitmap without pixels, as a failed creation does.
  const std::int64_t bytes = stride * height;
  if (width <= 0 || height <= 0 || bytes > std::numeric_limits<std::int32_t>::max()) {
    stride_ = topRowOffset_ = rowStep_ = bitsWidth_ = bitsHeight_ = 0;
    return;
  }
  stride_ = std::int32_t(stride);
  topRowOffset_ = (height - 1) * stride_;
  rowStep_ = -stride_;
  bitsWidth_ = width;
  bitsHeight_ = height;
  section_.assign(std::size_t(bytes), 0);
}

void TBitmapSection::dropImage() { section_ = {}; }

IndexedPicture TBitmapSection::picture() const {
  if (Bits() == nullptr) return {};
  return {bitsWidth_, bitsHeight_, Bits() + topRowOffset_, rowStep_, paletteColours_.data()};
}

}  // namespace marivel
