// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "overview/Selection.h"

namespace marivel {
namespace {

constexpr int W = 417;

TEST(Selection, MarkerColumnsNameSamplesByExactProducts) {
  struct Case {
    int a, b;
    std::int32_t n;
    std::int32_t start, end;
  };
  const Case cases[] = {
      {0, 416, 1, 1, 1},
      {0, 416, 11025, 1, 11025},
      {0, 416, 441000, 1, 441000},
      {100, 200, 11025, 2651, 5301},  // 100 * 11024 / 416 = 2650, 200 * 11024 / 416 = 5300
      {37, 300, 1, 1, 1},
      {104, 312, 11025, 2757, 8269},  // (n - 1) / 4 + 1 and 3 (n - 1) / 4 + 1
      {104, 312, 101, 26, 76},
      {1, 415, 10000000, 24039, 9975961},  // 415 * 9999999 needs more than 32 bits
      {0, 416, 0, 1, 0},                   // no samples: the quotient of -416 / 416
  };
  for (const Case& c : cases) {
    const SampleRange range = selectionFromMarkers(c.a, c.b, c.n, W);
    EXPECT_EQ(range.first, c.start) << c.a << " " << c.b << " " << c.n;
    EXPECT_EQ(range.last, c.end) << c.a << " " << c.b << " " << c.n;
  }
}

// For every sample of sounds shorter and longer than the overview, the column is the last one
// whose own sample is not after it.
TEST(Selection, TheColumnOfASampleIsTheLastOneWhoseSampleIsNotAfterIt) {
  for (const std::int32_t count : {1, 2, 3, 100, 416, 417, 418, 1000, 11025, 441000}) {
    int column = 0;
    for (std::int64_t index = 0; index < count; ++index) {
      while (column + 1 < 417 &&
             selectionFromMarkers(column + 1, column + 1, count, 417).first - 1 <= index)
        ++column;
      ASSERT_EQ(columnOfSample(index, count, 417), column) << index << " of " << count;
    }
  }
}

TEST(Selection, ADragMovesTheNearerMarkerAndTheRightOneOnTies) {
  struct Case {
    MarkerLefts before;
    int x;
    MarkerLefts after;
  };
  // The right marker's column is its left edge + 1.
  const Case cases[] = {
      {{100, 199}, 150, {100, 149}},                                 // 50 against 50
      {{100, 199}, 149, {149, 199}}, {{140, 199}, 171, {140, 170}},  // 31 against 29
      {{0, 415}, 208, {0, 207}},     {{0, 415}, 207, {207, 415}},
      {{100, 199}, 500, {100, 415}},  // taken as 416
      {{100, 199}, -20, {0, 199}},    // taken as 0
      {{100, 199}, 200, {100, 199}},  // where it stands already
  };
  for (const Case& c : cases) {
    const MarkerLefts after = moveNearerMarker(c.before, c.x, W);
    EXPECT_EQ(after.left, c.after.left) << c.x;
    EXPECT_EQ(after.right, c.after.right) << c.x;
  }
}

}  // namespace
}  // namespace marivel
