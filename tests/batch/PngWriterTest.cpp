// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <string_view>

#include "PngDecode.h"
#include "batch/PngWriter.h"

namespace marivel::batch {
namespace {

const std::uint8_t* bytesOf(std::string_view s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

// Published check values: the CRC-32 of "123456789", the CRC every PNG ends with (that of
// "IEND"), and the Adler-32 example of "Wikipedia".
TEST(Checksums, MatchPublishedValues) {
  EXPECT_EQ(crc32(bytesOf("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(crc32(bytesOf("IEND"), 4), 0xAE426082u);
  EXPECT_EQ(adler32(bytesOf("Wikipedia"), 9), 0x11E60398u);
  // Continuing a checksum gives that of the whole.
  EXPECT_EQ(crc32(bytesOf("6789"), 4, crc32(bytesOf("12345"), 5)), 0xCBF43926u);
}

TEST(Checksums, AdlerOverLongRunsOfHighBytes) {
  // Long runs of 0xFF are where a late modulo overflows.
  const std::vector<std::uint8_t> ones(200000, 0xFF);
  EXPECT_EQ(adler32(ones.data(), ones.size()), testing::plainAdler32(ones.data(), ones.size()));
}

Rgb patternAt(int x, int y) {
  return rgb(std::uint8_t(x * 7 + y), std::uint8_t(y * 13 + 1), std::uint8_t(x ^ (y << 2)));
}

struct PngCase {
  int width, height;
  std::size_t storedBlocks;  // 65535 raw bytes at most in each
};

std::ostream& operator<<(std::ostream& os, const PngCase& c) {
  return os << c.width << " x " << c.height;
}

class PngPictures : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngPictures, DecodeToThePixelsWritten) {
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
  EXPECT_EQ(png.storedBlocks, c.storedBlocks);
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

// Raw sizes: 4 bytes; 51 rows of 1285 = exactly one full block; 65536 = one full block and
// one byte; the overview picture's 131460 bytes in three blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, PngPictures,
                         ::testing::Values(PngCase{1, 1, 1}, PngCase{428, 51, 1},
                                           PngCase{21845, 1, 2}, PngCase{417, 105, 3}));

TEST(PngWriter, RefusesAPictureWithoutPixels) {
  EXPECT_FALSE(encodePng(RgbImage(0, 5)));
  EXPECT_FALSE(encodePng(RgbImage(5, 0)));
}

}  // namespace
}  // namespace marivel::batch
