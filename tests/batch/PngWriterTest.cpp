// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "PngDecode.h"
#include "batch/PngWriter.h"

namespace marivel::batch {
namespace {

// Encodes pictures as PNG, decodes them with the strict reader of PngDecode.h and compares the
// result with what went in. The colours come from one function of x and y, called once to paint
// and again to check, so no second copy of the picture is needed. Two further tests look at the
// size of a flat picture's file and at pictures without pixels.
Rgb patternAt(int x, int y) {
  // The three channels follow different rules, so swapped channels, rows or columns show. Each
  // wraps at 256; the pixel (3, 2) gets red 23, green 27 and blue 3 ^ 8 = 11.
  return rgb(std::uint8_t(x * 7 + y), std::uint8_t(y * 13 + 1), std::uint8_t(x ^ (y << 2)));
}

struct PngCase {
  int width, height;
};

std::ostream& operator<<(std::ostream& os, const PngCase& c) {
  return os << c.width << " x " << c.height;
}

class PngPictures : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngPictures, DecodeToThePixelsWritten) {
  // The width 21845 gives a row of 1 + 3 * 21845 = 65536 bytes with its filter byte, one more than
  // 16 bits can count.
  const PngCase c = GetParam();
  RgbImage picture(c.width, c.height);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) picture.setPixel(x, y, patternAt(x, y));
  }
  const std::optional<std::vector<std::uint8_t>> file = encodePng(picture);
  ASSERT_TRUE(file);
  const testing::DecodedPng png = testing::decodePng(*file);
  ASSERT_EQ(png.error, "");
  EXPECT_EQ(png.width, std::uint32_t(c.width));
  EXPECT_EQ(png.height, std::uint32_t(c.height));
  // Stops the test on a wrong size, since the loops below index the bytes without a check.
  ASSERT_EQ(png.rgb.size(), std::size_t(c.width) * c.height * 3);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const std::size_t at = (std::size_t(y) * c.width + x) * 3;
      const Rgb expected = patternAt(x, y);
      ASSERT_EQ(png.rgb[at], redOf(expected)) << x << "," << y;
      ASSERT_EQ(png.rgb[at + 1], greenOf(expected)) << x << "," << y;
      ASSERT_EQ(png.rgb[at + 2], blueOf(expected)) << x << "," << y;
    }
  }
}

// A single pixel, one long row, and the overview picture's size.
INSTANTIATE_TEST_SUITE_P(Sizes, PngPictures,
                         ::testing::Values(PngCase{1, 1}, PngCase{21845, 1}, PngCase{417, 105}));

// The pictures are mostly flat colour: stored as they are, this one would take 131,460 bytes.
TEST(PngWriter, CompressesFlatColour) {
  // Unpacked, the picture takes 105 rows of 1 + 3 * 417 = 1252 bytes, which is 131,460.
  RgbImage picture(417, 105);
  for (int y = 0; y < 105; ++y) {
    for (int x = 0; x < 417; ++x) picture.setPixel(x, y, y < 52 ? rgb(0, 0, 0) : rgb(0, 255, 0));
  }
  const std::optional<std::vector<std::uint8_t>> file = encodePng(picture);
  ASSERT_TRUE(file);
  const testing::DecodedPng png = testing::decodePng(*file);
  ASSERT_EQ(png.error, "");
  EXPECT_LT(file->size(), 1000u);
  EXPECT_EQ(png.rgb[0], 0);
  // The green byte of the bottom right pixel, in the lower, green part.
  EXPECT_EQ(png.rgb[(104 * 417 + 416) * 3 + 1], 255);
}

TEST(PngWriter, RefusesAPictureWithoutPixels) {
  // One side of 0 is enough for a refusal, which is an empty optional; PNG itself does not allow a
  // width or height of 0.
  EXPECT_FALSE(encodePng(RgbImage(0, 5)));
  EXPECT_FALSE(encodePng(RgbImage(5, 0)));
}

}  // namespace
}  // namespace marivel::batch
