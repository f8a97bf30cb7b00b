// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "canvas/RgbImage.h"

namespace marivel {
namespace {

// Checks the drawing operations of RgbImage on pictures small enough to work out by hand: lines,
// filled rectangles, indexed pictures and stretching. A line starts at the pen, which moveTo sets
// and lineTo carries on to its end point. Counting a colour over the whole picture with countOf
// also finds pixels drawn where none belong.
int countOf(const RgbImage& image, Rgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST(RgbImageTest, ALineLeavesOutItsEndPoint) {
  RgbImage image(10, 10, Black);
  image.moveTo(1, 1);
  image.lineTo(6, 1, Red);
  // Columns 1 to 5 of row 1; the end point in column 6 stays black.
  EXPECT_EQ(countOf(image, Red), 5);
  EXPECT_EQ(image.pixel(1, 1), Red);
  EXPECT_EQ(image.pixel(6, 1), Black);
  image.lineTo(6, 1, Teal);  // a line to where the pen stands draws nothing
  EXPECT_EQ(countOf(image, Teal), 0);
}

TEST(RgbImageTest, ALineDrawnBackCoversTheSamePixelsButItsEnds) {
  // Slopes whose halfway steps a plain Bresenham breaks differently in each direction.
  const std::pair<int, int> ends[][2] = {
      {{0, 0}, {1, 2}}, {{0, 0}, {4, 3}}, {{2, 9}, {8, 5}}, {{0, 5}, {6, 8}}, {{9, 0}, {5, 6}}};
  for (const auto& [a, b] : ends) {
    RgbImage forth(10, 10, Black), back(10, 10, Black);
    forth.moveTo(a.first, a.second);
    forth.lineTo(b.first, b.second, Red);
    // Each direction leaves out a different end, so both are set by hand before the pictures can
    // be compared whole.
    forth.setPixel(b.first, b.second, Red);
    back.moveTo(b.first, b.second);
    back.lineTo(a.first, a.second, Red);
    back.setPixel(a.first, a.second, Red);
    EXPECT_EQ(forth, back) << a.first << "," << a.second << " - " << b.first << "," << b.second;
  }
}

TEST(RgbImageTest, DrawingIsClippedToThePicture) {
  RgbImage image(4, 4, White);
  image.moveTo(-5, 2);
  image.lineTo(20, 2, Red);
  // The last two numbers are the right and bottom edges, both exclusive: of columns and rows -3 to
  // 1, only 0 and 1 are inside, which makes four pixels and leaves the red row 2 alone.
  image.fillRect(-3, -3, 2, 2, Black);
  EXPECT_EQ(countOf(image, Red), 4);
  EXPECT_EQ(countOf(image, Black), 4);
}

TEST(RgbImageTest, DrawsAnIndexedPictureAtAnOffsetThroughItsColours) {
  const std::uint8_t rows[2][3] = {{1, 2, 1}, {2, 1, 2}};
  Rgb colours[256] = {};
  colours[1] = Red;
  colours[2] = Teal;
  const IndexedPicture picture{3, 2, &rows[0][0], 3, colours};
  RgbImage image(3, 2, White);
  // Pixel (x, y) shows (x + 1, y + 1) of the picture, so column 2 and row 1 lie beyond it and keep
  // their white.
  image.drawIndexed(picture, -1, -1);
  EXPECT_EQ(image.pixel(0, 0), Red) << "pixel (1, 1) of the picture lands on (0, 0)";
  EXPECT_EQ(image.pixel(1, 0), Teal);
  EXPECT_EQ(image.pixel(2, 0), White);
  EXPECT_EQ(image.pixel(0, 1), White);
}

TEST(RgbImageTest, StretchTakesTheNearestSourcePixel) {
  RgbImage source(2, 1, Black);
  source.setPixel(1, 0, Red);
  RgbImage wide(4, 1, White);
  wide.stretchFrom(source, 0, 0, 2, 1, 0, 0, 4, 1);
  EXPECT_EQ(wide.pixel(0, 0), Black);
  EXPECT_EQ(wide.pixel(1, 0), Black);
  EXPECT_EQ(wide.pixel(2, 0), Red);
  EXPECT_EQ(wide.pixel(3, 0), Red);
  RgbImage narrow(1, 1, White);
  // Four pixels become one by choosing, not mixing: an average of two black and two red ones would
  // not be black.
  narrow.stretchFrom(wide, 0, 0, 4, 1, 0, 0, 1, 1);
  EXPECT_EQ(narrow.pixel(0, 0), Black);
}

}  // namespace
}  // namespace marivel
