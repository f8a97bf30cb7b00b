// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/RgbImage.h"

namespace marivel {

// BITMAPINFO: the 40-byte header followed by 256 colour entries (blue, green, red, 0).
constexpr int BitmapInfoSize = 1064;
using BitmapInfo = std::array<std::uint8_t, BitmapInfoSize>;

// A logical palette: red, green, blue per entry.
struct PaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
using LogicalPalette = std::vector<PaletteEntry>;

// The program-wide template: the header fields and the halftone colour table.
const BitmapInfo& DefaultBitmapInfo();

// A new palette from the colour table of info, or none.
std::optional<LogicalPalette> PaletteFromColorTable(const BitmapInfo& info);

// An 8-bit indexed bitmap whose bottom-up pixel memory is written directly.
class TBitmapSection {
 public:
  TBitmapSection();

  void SetPaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  void Resize(std::int32_t width, std::int32_t height);
  void CopyFrom(const TBitmapSection& other);

  // Start of the pixel memory, or nullptr while there is no section.
  std::uint8_t* Bits() { return section_.empty() ? nullptr : section_.data(); }
  const std::uint8_t* Bits() const { return section_.empty() ? nullptr : section_.data(); }
  std::int32_t TopRowOffset() const { return topRowOffset_; }
  std::int32_t SectionWidth() const { return sectionWidth_; }
  std::int32_t SectionHeight() const { return sectionHeight_; }
  std::int32_t Stride() const { return stride_; }
  std::int32_t RowStep() const { return rowStep_; }
  const BitmapInfo& Info() const { return info_; }
  const std::optional<LogicalPalette>& Palette() const { return palette_; }

  // The picture as drawn on a canvas: through the palette made when the section was made,
  // of the size the section was made with. Empty (no pixels) while there is no section.
  IndexedPicture picture() const;

 private:
  void CreateSection(std::int32_t width, std::int32_t height);
  void dropImage();

  BitmapInfo info_;
  std::vector<std::uint8_t> section_;
  std::optional<LogicalPalette> palette_;
  std::array<Rgb, 256> paletteColours_{};
  std::int32_t topRowOffset_ = 0;
  std::int32_t sectionWidth_ = 0;
  std::int32_t sectionHeight_ = 0;
  std::int32_t stride_ = 0;
  std::int32_t rowStep_ = 0;
  // The size the pixel memory was made for; the size fields follow only after the section
  // work, and Resize alone leaves them as they were.
  std::int32_t bitsWidth_ = 0;
  std::int32_t bitsHeight_ = 0;
};

}  // namespace marivel
