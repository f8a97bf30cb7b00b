// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "app/AboutLayout.h"

namespace marivel::testing {
namespace {

// The contact line is designed at 72, 16 pixels high, in a box of 314 with margins of 8:
// its text may end at 306 at most and may start at 8 at the earliest, 298 pixels of room.
TEST(AboutLayout, LabelMovesLeftThenShrinksOnlyAsFarAsItsTextNeeds) {
  const AboutLabel& contact = AboutLayout::Labels[3];
  ASSERT_EQ(contact.left, 72);
  ASSERT_EQ(contact.pixelHeight, 16);
  struct Case {
    int widthPerPixel;  // the text's width is this times the character height
    int extra;          // plus this
    int left;
    int pixelHeight;
  };
  for (const Case& c : {
           Case{10, 74, 72, 16},   // 234 wide: ends at 306, stays
           Case{10, 75, 71, 16},   // 235: one pixel left
           Case{10, 138, 8, 16},   // 298: from margin to margin
           Case{10, 139, 17, 15},  // 299 at 16, 289 at 15: smaller, then only as far left as needed
           Case{20, 0, 26, 14},    // 320 at 16, 300 at 15, 280 at 14
           Case{40, 0, 8, 9},      // never fits: the smallest height, at the margin
       }) {
    const AboutPlacement placed = AboutLayout::placeLabel(
        contact, [&c](int pixelHeight) { return c.widthPerPixel * pixelHeight + c.extra; });
    EXPECT_EQ(placed.left, c.left) << c.widthPerPixel << " " << c.extra;
    EXPECT_EQ(placed.pixelHeight, c.pixelHeight) << c.widthPerPixel << " " << c.extra;
  }
}

}  // namespace
}  // namespace marivel::testing
