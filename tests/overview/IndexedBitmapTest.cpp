// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "overview/IndexedBitmap.h"

namespace marivel {
namespace {

// Rows lie bottom-up in memory, so rowStep() is negative and the top row starts last. In a 4 x 3
// bitmap with stride 4, the offset is 8 and the step -4, which puts pixel (1, 2) at 8 - 8 + 1 = 1.
// Nothing checks the range, and bits() must not be null.
std::uint8_t& pixel(IndexedBitmap& bitmap, int x, int y) {
  return bitmap.bits()[bitmap.topRowOffset() + y * bitmap.rowStep() + x];
}

// While the height is still 0 the width makes no pixels, so setHeight() is the call that makes
// them.
IndexedBitmap sized(int width, int height) {
  IndexedBitmap bitmap;
  bitmap.setWidth(width);
  bitmap.setHeight(height);
  return bitmap;
}

// Fills every pixel with a value that names its place, so that a moved or flipped row shows.
void paintPlaces(IndexedBitmap& bitmap) {
  // A 4 x 2 bitmap gets 1 to 4 and 11 to 14. No value is 0, so painted pixels differ from cleared
  // ones. Values stay distinct only up to a width of 10.
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) pixel(bitmap, x, y) = std::uint8_t(1 + 10 * y + x);
}

// The stride is the expected number of bytes per row: the width rounded up to a multiple of 4.
struct Geometry {
  int width, height, stride;
};

class BitmapGeometry : public ::testing::TestWithParam<Geometry> {};

TEST_P(BitmapGeometry, RowsRunBottomUpWithPaddedStride) {
  const Geometry g = GetParam();
  IndexedBitmap bitmap;
  bitmap.setWidth(g.width);
  EXPECT_EQ(bitmap.bits(), nullptr) << "no pixels while the height is 0";
  bitmap.setHeight(g.height);
  ASSERT_NE(bitmap.bits(), nullptr);
  EXPECT_EQ(bitmap.stride(), g.stride);
  EXPECT_EQ(bitmap.topRowOffset(), (g.height - 1) * g.stride);
  EXPECT_EQ(bitmap.rowStep(), -g.stride);
  // The whole pixel memory is zero, and the bottom row is the first in memory.
  const std::uint8_t* bits = bitmap.bits();
  // The range is stride times height, so the padding bytes must be zero too.
  EXPECT_TRUE(std::all_of(bits, bits + g.stride * g.height, [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(&pixel(bitmap, 0, g.height - 1), bits);
  const IndexedPicture picture = bitmap.picture();
  EXPECT_EQ(picture.width, g.width);
  EXPECT_EQ(picture.height, g.height);
  EXPECT_EQ(picture.topRow, bits + bitmap.topRowOffset());
}

// Widths 1 to 4 share one stride and 5 is the first to need the next, which catches rounding
// errors on both sides of a multiple of 4.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapGeometry,
                         ::testing::Values(Geometry{417, 105, 420}, Geometry{1, 3, 4},
                                           Geometry{2, 3, 4}, Geometry{3, 3, 4}, Geometry{4, 3, 4},
                                           Geometry{5, 3, 8}));

TEST(IndexedBitmap, StartsWithTheHalftoneTable) {
  const ColourTable& table = defaultColourTable();
  // The static colours at both ends, the cube and the grey ramp between them.
  EXPECT_EQ(table[0], Black);
  EXPECT_EQ(table[2], rgb(0, 128, 0));
  EXPECT_EQ(table[9], rgb(166, 202, 240));
  EXPECT_EQ(table[10], Black) << "the cube's first corner";
  // The cube index is 10 + 36 * red + 6 * green + blue with steps of 51: 5, 4 and 3 give 255, 204
  // and 153 at entry 217.
  EXPECT_EQ(table[10 + 36 * 5 + 6 * 4 + 3], rgb(255, 204, 153));
  EXPECT_EQ(table[226], rgb(12, 12, 12)) << "the ramp's first grey";
  EXPECT_EQ(table[245], rgb(242, 242, 242));
  EXPECT_EQ(table[246], rgb(255, 251, 240));
  EXPECT_EQ(table[255], White);
  EXPECT_EQ(sized(1, 1).picture().colours[2], rgb(0, 128, 0));
}

TEST(IndexedBitmap, PaletteEntryReachesThePictureWhenThePixelsAreMadeAgain) {
  IndexedBitmap bitmap;
  // No pixels exist yet, so the entry has to wait in the table until setHeight() makes them.
  bitmap.setPaletteEntry(20, 200, 100, 50);
  bitmap.setWidth(2);
  bitmap.setHeight(2);
  EXPECT_EQ(bitmap.picture().colours[20], rgb(200, 100, 50));
  // A later entry changes only the table until the pixels are made again.
  bitmap.setPaletteEntry(20, 1, 2, 3);
  EXPECT_EQ(bitmap.picture().colours[20], rgb(200, 100, 50));
  // Setting the height it already has still makes the pixels again, and that carries the new entry
  // over.
  bitmap.setHeight(2);
  EXPECT_EQ(bitmap.picture().colours[20], rgb(1, 2, 3));
}

struct ResizeCase {
  int width, height;
};

class ResizeKeepsPicture : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeKeepsPicture, OldPixelsStayTopLeftAndNewOnesAreZero) {
  const auto [width, height] = GetParam();
  IndexedBitmap bitmap = sized(4, 2);
  paintPlaces(bitmap);
  // The picture has to survive two changes: for 6 x 3 the bitmap passes through 6 x 2.
  bitmap.setWidth(width);
  bitmap.setHeight(height);
  ASSERT_NE(bitmap.bits(), nullptr);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int expected = x < 4 && y < 2 ? 1 + 10 * y + x : 0;
      EXPECT_EQ(pixel(bitmap, x, y), expected) << x << "," << y;
    }
  }
}

// The sizes grow both ways, shrink both ways, stay the same, and grow in width while losing a row.
INSTANTIATE_TEST_SUITE_P(Sizes, ResizeKeepsPicture,
                         ::testing::Values(ResizeCase{6, 3}, ResizeCase{2, 1}, ResizeCase{4, 2},
                                           ResizeCase{5, 1}));

TEST(IndexedBitmap, ASizeOfZeroDropsThePixelsAndTheNextSizeStartsClean) {
  for (const bool dropByWidth : {true, false}) {
    IndexedBitmap bitmap = sized(4, 3);
    paintPlaces(bitmap);
    if (dropByWidth)
      bitmap.setWidth(0);
    else
      bitmap.setHeight(0);
    EXPECT_EQ(bitmap.bits(), nullptr);
    EXPECT_EQ(bitmap.picture().topRow, nullptr);
    // The other dimension kept its value, so restoring this one alone brings back 4 x 3.
    if (dropByWidth)
      bitmap.setWidth(4);
    else
      bitmap.setHeight(3);
    ASSERT_NE(bitmap.bits(), nullptr);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(bitmap, x, y), 0) << x << "," << y;
  }
}

TEST(IndexedBitmap, SizesNoPixelsCanBeMadeForLeaveNone) {
  // Each bitmap starts with valid 3 x 3 pixels, so null at the end shows that the old ones were
  // dropped. In the last case, width times height does not fit in 32 signed bits.
  for (const ResizeCase bad : {ResizeCase{-4, 3}, ResizeCase{3, -2}, ResizeCase{0x7fffffff, 2}}) {
    IndexedBitmap bitmap = sized(3, 3);
    bitmap.setWidth(bad.width);
    bitmap.setHeight(bad.height);
    EXPECT_EQ(bitmap.bits(), nullptr) << bad.width << " x " << bad.height;
    EXPECT_EQ(bitmap.picture().topRow, nullptr);
  }
}

}  // namespace
}  // namespace marivel
