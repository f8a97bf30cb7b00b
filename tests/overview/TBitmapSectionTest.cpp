// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "overview/TBitmapSection.h"

namespace marivel {
namespace {

// Counts x and y from the top left, although the bottom row comes first in memory. The step is
// negative, so each further y moves back by one stride: with 5 x 3 and stride 8, row 0 starts at
// 16 and row 2 at 0. Needs a section, as Bits() is null without one.
std::uint8_t& pixel(TBitmapSection& bitmap, int x, int y) {
  return bitmap.Bits()[bitmap.TopRowOffset() + y * bitmap.RowStep() + x];
}

// The section appears at SetHeight(), since a width with a height of 0 makes none.
TBitmapSection sized(int width, int height) {
  TBitmapSection bitmap;
  bitmap.SetWidth(width);
  bitmap.SetHeight(height);
  return bitmap;
}

// Fills every pixel with a value that names its place, so that a moved or flipped row shows.
void paintPlaces(TBitmapSection& bitmap) {
  // The loops follow the size fields, not the picture. After Resize() alone the two can differ, so
  // paint before resizing.
  for (int y = 0; y < bitmap.SectionHeight(); ++y)
    for (int x = 0; x < bitmap.SectionWidth(); ++x)
      pixel(bitmap, x, y) = std::uint8_t(1 + 10 * y + x);
}

// Puts a header field together from its bytes, lowest first, whatever the byte order of the
// machine: 00 80 00 00 reads as 0x8000. Takes up to 4 bytes, the width of the result.
std::uint32_t field(const BitmapInfo& info, int offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t(info[std::size_t(offset + i)]) << (8 * i);
  return value;
}

struct Geometry {
  int width, height, stride;
};

class SectionGeometry : public ::testing::TestWithParam<Geometry> {};

TEST_P(SectionGeometry, RowsRunBottomUpWithPaddedStride) {
  const Geometry g = GetParam();
  TBitmapSection bitmap;
  bitmap.SetWidth(g.width);
  EXPECT_EQ(bitmap.Bits(), nullptr) << "no section while the height is 0";
  bitmap.SetHeight(g.height);
  ASSERT_NE(bitmap.Bits(), nullptr);
  EXPECT_EQ(bitmap.Stride(), g.stride);
  EXPECT_EQ(bitmap.TopRowOffset(), (g.height - 1) * g.stride);
  EXPECT_EQ(bitmap.RowStep(), -g.stride);
  // The size must also reach the header, with the width at byte 4 and the height at byte 8. A
  // positive height is what marks a bitmap header's rows as bottom-up.
  EXPECT_EQ(field(bitmap.Info(), 4, 4), std::uint32_t(g.width));
  EXPECT_EQ(field(bitmap.Info(), 8, 4), std::uint32_t(g.height));
  // The whole pixel memory is zero, and the bottom row is the first in memory.
  const std::uint8_t* bits = bitmap.Bits();
  EXPECT_TRUE(std::all_of(bits, bits + g.stride * g.height, [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(&pixel(bitmap, 0, g.height - 1), bits);
  const IndexedPicture picture = bitmap.picture();
  EXPECT_EQ(picture.width, g.width);
  EXPECT_EQ(picture.height, g.height);
  EXPECT_EQ(picture.topRow, bits + bitmap.TopRowOffset());
}

INSTANTIATE_TEST_SUITE_P(Sizes, SectionGeometry,
                         ::testing::Values(Geometry{417, 105, 420}, Geometry{1, 3, 4},
                                           Geometry{2, 3, 4}, Geometry{3, 3, 4}, Geometry{4, 3, 4},
                                           Geometry{5, 3, 8}));

TEST(DefaultBitmapInfo, HoldsAnEightBitHeaderAndTheFixedColours) {
  const BitmapInfo& info = DefaultBitmapInfo();
  EXPECT_EQ(field(info, 0, 4), 40u);  // biSize
  EXPECT_EQ(field(info, 12, 2), 1u);  // biPlanes
  EXPECT_EQ(field(info, 14, 2), 8u);  // biBitCount
  // These are the remaining four-byte header fields. Width and height are 0 until a size is set,
  // and a colour count of 0 at offset 32 stands for the full 256 entries at 8 bits.
  for (int offset : {4, 8, 16, 20, 24, 28, 32, 36}) EXPECT_EQ(field(info, offset, 4), 0u) << offset;
  // Entry 0 black, entry 2 dark green, as blue, green, red, 0.
  EXPECT_EQ(field(info, 40, 4), 0u);
  // Entry 2 starts at 40 + 4 * 2 = 48. Green is the second byte, so 128 shows up as 0x8000.
  EXPECT_EQ(field(info, 48, 4), 0x00008000u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(info[std::size_t(40 + 4 * i + 3)], 0) << i;
}

TEST(TBitmapSection, PaletteEntryReachesThePictureAtTheNextSection) {
  TBitmapSection bitmap;
  bitmap.SetPaletteEntry(20, 200, 100, 50);
  // Entry 20 starts at byte 40 + 4 * 20 = 120. The lambda reads the table anew at each call.
  const auto entry = [&] {
    return std::array<std::uint8_t, 4>{bitmap.Info()[120], bitmap.Info()[121], bitmap.Info()[122],
                                       bitmap.Info()[123]};
  };
  // The setter takes red, green, blue, while the table stores blue first and ends with a zero
  // byte.
  EXPECT_EQ(entry(), (std::array<std::uint8_t, 4>{50, 100, 200, 0}));
  // The palette names its channels, so this shows that the stored order is turned back when read.
  const std::optional<LogicalPalette> palette = PaletteFromColorTable(bitmap.Info());
  ASSERT_TRUE(palette);
  EXPECT_EQ((*palette)[20].red, 200);
  EXPECT_EQ((*palette)[20].green, 100);
  EXPECT_EQ((*palette)[20].blue, 50);

  bitmap.SetWidth(2);
  bitmap.SetHeight(2);
  EXPECT_EQ(bitmap.picture().colours[20], rgb(200, 100, 50));
  // A later entry changes only the table until the section is made again.
  bitmap.SetPaletteEntry(20, 1, 2, 3);
  EXPECT_EQ(bitmap.picture().colours[20], rgb(200, 100, 50));
  // An unchanged height is enough to make the section again.
  bitmap.SetHeight(2);
  EXPECT_EQ(bitmap.picture().colours[20], rgb(1, 2, 3));
}

// The first two members are patched into a default header, and entries is the palette size
// expected from it.
struct PaletteCase {
  std::uint32_t colourCount;
  std::uint16_t bitCount;
  int entries;  // 0: no palette
};

class PaletteSize : public ::testing::TestWithParam<PaletteCase> {};

// With a colour count of 0 the bit count decides: 1, 4 and 8 bits give 2, 16 and 256 entries, and
// 24 bits give no palette. Any other count takes precedence, so 16 colours at 8 bits give 16.
TEST_P(PaletteSize, FollowsTheColourCountOrTheBitCount) {
  // Works on its own copy of the block, so the patches do not carry over to other cases. The count
  // goes in lowest byte first: 5000 is 0x1388 and is stored as 88 13 00 00.
  BitmapInfo info = DefaultBitmapInfo();
  for (int i = 0; i < 4; ++i)
    info[std::size_t(32 + i)] = std::uint8_t(GetParam().colourCount >> (8 * i));
  info[14] = std::uint8_t(GetParam().bitCount);
  info[15] = std::uint8_t(GetParam().bitCount >> 8);
  const std::optional<LogicalPalette> palette = PaletteFromColorTable(info);
  if (GetParam().entries == 0) {
    EXPECT_FALSE(palette);
  } else {
    ASSERT_TRUE(palette);
    EXPECT_EQ(int(palette->size()), GetParam().entries);
  }
}

// A count beyond the 256 entries of the block keeps to the entries that are there.
INSTANTIATE_TEST_SUITE_P(Headers, PaletteSize,
                         ::testing::Values(PaletteCase{0, 8, 256}, PaletteCase{0, 24, 0},
                                           PaletteCase{0, 1, 2}, PaletteCase{0, 4, 16},
                                           PaletteCase{16, 8, 16}, PaletteCase{5000, 8, 256}));

struct ResizeCase {
  int width, height;
};

class ResizeKeepsPicture : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeKeepsPicture, OldPixelsStayTopLeftAndNewOnesAreZero) {
  const auto [width, height] = GetParam();
  // Both ways must end with the same pixels: Resize() in one call, the setters through a size in
  // between, such as 6 x 2 on the way to 6 x 3.
  for (const bool bySizes : {false, true}) {
    TBitmapSection bitmap = sized(4, 2);
    paintPlaces(bitmap);
    if (bySizes) {
      bitmap.SetWidth(width);
      bitmap.SetHeight(height);
    } else {
      bitmap.Resize(width, height);
    }
    ASSERT_NE(bitmap.Bits(), nullptr);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Inside the old 4 x 2 area the painted value is expected, such as 14 at (3, 1). Outside
        // it, as at (4, 0), the pixel must be 0.
        const int expected = x < 4 && y < 2 ? 1 + 10 * y + x : 0;
        EXPECT_EQ(pixel(bitmap, x, y), expected)
            << x << "," << y << (bySizes ? " sizes" : " Resize");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeKeepsPicture,
                         ::testing::Values(ResizeCase{6, 3}, ResizeCase{2, 1}, ResizeCase{4, 2},
                                           ResizeCase{5, 1}));

// Resize() remakes the pixels and the picture follows, but the fields set by SetWidth() and
// SetHeight() keep their values. Code that loops over the fields afterwards would cover the old 4
// x 2 area only.
TEST(TBitmapSection, ResizeAloneLeavesTheSizeFields) {
  TBitmapSection bitmap = sized(4, 2);
  bitmap.Resize(6, 3);
  EXPECT_EQ(bitmap.SectionWidth(), 4);
  EXPECT_EQ(bitmap.SectionHeight(), 2);
  EXPECT_EQ(bitmap.picture().width, 6);
  EXPECT_EQ(bitmap.picture().height, 3);
}

TEST(TBitmapSection, ASizeOfZeroDropsTheImageAndTheNextSizeStartsClean) {
  // Either dimension must be able to drop the image, and restoring it must give blank pixels, not
  // the painted ones.
  for (const bool dropByWidth : {true, false}) {
    TBitmapSection bitmap = sized(4, 3);
    paintPlaces(bitmap);
    if (dropByWidth)
      bitmap.SetWidth(0);
    else
      bitmap.SetHeight(0);
    EXPECT_EQ(bitmap.Bits(), nullptr);
    EXPECT_EQ(bitmap.picture().topRow, nullptr);
    if (dropByWidth)
      bitmap.SetWidth(4);
    else
      bitmap.SetHeight(3);
    ASSERT_NE(bitmap.Bits(), nullptr);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(bitmap, x, y), 0) << x << "," << y;
  }
}

TEST(TBitmapSection, CopyFromTakesTableSizeAndPixels) {
  // Five pixels take a stride of 8 and the target's two take 4, so a copy that kept the target's
  // old layout would show.
  TBitmapSection source = sized(5, 3);
  source.SetPaletteEntry(40, 9, 8, 7);
  paintPlaces(source);
  TBitmapSection copy = sized(2, 2);
  copy.CopyFrom(source);
  EXPECT_EQ(copy.SectionWidth(), 5);
  EXPECT_EQ(copy.SectionHeight(), 3);
  // Compares the whole block, so header fields and colours must match, changed entry 40 included.
  EXPECT_EQ(copy.Info(), source.Info());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(copy, x, y), pixel(source, x, y)) << x << "," << y;
}

TEST(TBitmapSection, BitmapsWithoutPixelsAreNeverWritten) {
  // A copy of a bitmap without section, and sizes no section can be made for.
  TBitmapSection copy = sized(3, 3);
  // The target has pixels of its own here, and copying from an empty bitmap must drop them.
  copy.CopyFrom(TBitmapSection());
  EXPECT_EQ(copy.Bits(), nullptr);
  // Covers a negative width, a negative height and a size whose byte count overflows 32 signed
  // bits. The check comes after both setters, because with 3 x -2 the width alone is still valid.
  for (const ResizeCase bad : {ResizeCase{-4, 3}, ResizeCase{3, -2}, ResizeCase{0x7fffffff, 2}}) {
    TBitmapSection bitmap = sized(3, 3);
    bitmap.SetWidth(bad.width);
    bitmap.SetHeight(bad.height);
    EXPECT_EQ(bitmap.Bits(), nullptr) << bad.width << " x " << bad.height;
    EXPECT_EQ(bitmap.picture().topRow, nullptr);
  }
}

}  // namespace
}  // namespace marivel
