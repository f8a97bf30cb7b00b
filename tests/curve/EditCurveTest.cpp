// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <string>

#include "curve/EditCurve.h"

namespace marivel {
namespace {

// A curve whose points all differ from their neighbours, with a marked tail past its end.
EditCurve variedCurve(int count) {
  EditCurve curve;
  curve.PointCount = std::uint8_t(count);
  for (int i = 0; i < 256; ++i)
    curve.Points[i] = std::uint8_t(i < count ? (i * 37 + 11) % 100 : 200);
  return curve;
}

struct PointerCase {
  int x, y;
  int point;
  int value;
};

TEST(PointUnderPointer, FortyPoints) {
  const PointerCase cases[] = {
      {3, 49, 0, 50},      // round(0.47)
      {4, 49, 1, 50},      // round(0.63)
      {254, 0, 0, 99},     // round(39.84) = 40 wraps to point 0
      {255, 98, 0, 1},     // the right end stands for point 0
      {256, 0, 0, 99},     // one past the right end wraps to the left end
      {128, 0, 20, 99},    // round(20.08)
      {-1, 10, 0, 89},     // u = 255
      {-10, 10, 39, 89},   // u = 246: round(38.59)
      {-300, 10, 33, 89},  // u = 212: round(33.25)
      {100, -7, 16, 99},   // above the window counts as row 0
      {100, 500, 16, 0},   // below it as row 99
  };
  EditCurve curve;
  for (const PointerCase& c : cases) {
    const CurvePick pick = pointUnderPointer(curve, c.x, c.y);
    EXPECT_EQ(pick.point, c.point) << "x = " << c.x;
    EXPECT_EQ(pick.value, c.value) << "y = " << c.y;
  }
}

TEST(PointUnderPointer, EveryColumnSelectsAPointOfTheCurve) {
  for (const int count : {2, 3, 40, 128, 255}) {
    EditCurve curve;
    curve.PointCount = std::uint8_t(count);
    int previous = 0;
    for (int x = 0; x < 256; ++x) {
      const int point = pointUnderPointer(curve, x, 0).point;
      ASSERT_GE(point, 0);
      ASSERT_LT(point, count);
      // Moving right never goes back, except for the wrap to point 0 at the right end.
      if (point != 0) {
        EXPECT_GE(point, previous) << count << " points, x = " << x;
      }
      previous = point;
    }
  }
}

TEST(FillToEnd, SetsFromThePointToTheLast) {
  EditCurve curve = variedCurve(40);
  const EditCurve before = curve;
  fillToEnd(curve, 20, 99);
  for (int i = 0; i < 256; ++i) {
    const int expected = i >= 20 && i < 40 ? 99 : before.Points[i];
    EXPECT_EQ(curve.Points[i], expected) << i;
  }
}

TEST(RaiseCurve, StepsStopAtTheLimits) {
  struct Case {
    int start, step, once, twice;
  };
  const Case cases[] = {
      {97, 5, 99, 99}, {3, -5, 0, 0}, {50, 5, 55, 60}, {50, -5, 45, 40}, {0, 5, 5, 10},
  };
  for (const Case& c : cases) {
    EditCurve curve;
    curve.PointCount = 3;
    curve.Points.fill(std::uint8_t(c.start));
    curve.Points[3] = 7;  // not part of the curve
    raiseCurve(curve, c.step);
    EXPECT_EQ(curve.Points[0], c.once) << c.start << " by " << c.step;
    raiseCurve(curve, c.step);
    EXPECT_EQ(curve.Points[2], c.twice) << c.start << " by " << c.step;
    EXPECT_EQ(curve.Points[3], 7);
  }
  // A point that met a limit does not come back.
  EditCurve curve;
  curve.PointCount = 2;
  curve.Points[0] = 97;
  raiseCurve(curve, 5);
  raiseCurve(curve, -5);
  EXPECT_EQ(curve.Points[0], 94);
}

TEST(ShiftCurve, MovesOnePointAndWraps) {
  EditCurve two;
  two.PointCount = 2;
  two.Points[0] = 10;
  two.Points[1] = 90;
  for (const bool right : {true, false}) {
    EditCurve curve = two;
    shiftCurve(curve, right);
    EXPECT_EQ(curve.Points[0], 90);
    EXPECT_EQ(curve.Points[1], 10);
  }

  const EditCurve start = variedCurve(40);
  EditCurve right = start, left = start;
  shiftCurve(right, true);
  shiftCurve(left, false);
  EXPECT_EQ(right.Points[0], start.Points[39]);
  EXPECT_EQ(right.Points[1], start.Points[0]);
  EXPECT_EQ(left.Points[39], start.Points[0]);
  EXPECT_EQ(left.Points[0], start.Points[1]);
  EXPECT_EQ(right.Points[40], 200);
  for (int n = 1; n < 40; ++n) {
    shiftCurve(right, true);
    shiftCurve(left, false);
  }
  EXPECT_EQ(right.Points, start.Points);
  EXPECT_EQ(left.Points, start.Points);
}

TEST(SineFill, FlatWithoutAmplitude) {
  EditCurve curve = variedCurve(40);
  sineFill(curve, 0);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(curve.Points[i], 50) << i;
  EXPECT_EQ(curve.Points[40], 200);
}

TEST(SineFill, FullAmplitudeReachesBothLimits) {
  EditCurve curve;
  sineFill(curve, 99);
  EXPECT_EQ(curve.Points[0], 50);
  EXPECT_EQ(curve.Points[10], 99);
  EXPECT_EQ(curve.Points[30], 0);
  // 50 + s and 50 - s truncate to two values that add up to 99 wherever s is no whole
  // number: the second half mirrors the first.
  for (int i = 1; i < 20; ++i) EXPECT_EQ(curve.Points[i] + curve.Points[40 - i], 99) << i;
  for (int i = 1; i < 10; ++i) EXPECT_EQ(curve.Points[i], curve.Points[20 - i]) << i;
  for (int i = 1; i < 20; ++i) EXPECT_GT(curve.Points[i], 50) << i;
}

TEST(PointCountFromText, LimitsAndNonNumbers) {
  const std::pair<std::string, int> cases[] = {
      {"0", 2},     {"1", 2},   {"2", 2}, {"40", 40}, {"255", 255}, {"256", 255},
      {"999", 255}, {"abc", 2}, {"", 2},  {"-5", 2},  {"4x", 2},    {" 7", 7},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(pointCountFromText(text), count) << text;
}

TEST(ResampleCurve, DoublingInterpolatesBetweenNeighbours) {
  const EditCurve old = variedCurve(40);
  EditCurve curve = old;
  resampleCurve(curve, 80);
  ASSERT_EQ(curve.PointCount, 80);
  for (int k = 0; k < 40; ++k) {
    const int a = old.Points[k], b = old.Points[(k + 1) % 40];
    EXPECT_EQ(curve.Points[2 * k], a) << k;
    // truncate((b - a) × 0.5 + a) of two values 0..99 is their mean, rounded down.
    EXPECT_EQ(curve.Points[2 * k + 1], (a + b) / 2) << k;
  }
  EXPECT_EQ(curve.Points[80], 200);  // past the curve: kept

  const EditCurve doubled = curve;
  resampleCurve(curve, 40);
  ASSERT_EQ(curve.PointCount, 40);
  for (int j = 0; j < 40; ++j) EXPECT_EQ(curve.Points[j], doubled.Points[2 * j]) << j;
  for (int j = 40; j < 80; ++j) EXPECT_EQ(curve.Points[j], doubled.Points[j]) << j;
}

TEST(ResampleCurve, SameCountKeepsTheCurve) {
  for (const int count : {2, 3, 40, 97, 255}) {
    const EditCurve old = variedCurve(count);
    EditCurve curve = old;
    resampleCurve(curve, count);
    EXPECT_EQ(curve.Points, old.Points) << count;
  }
}

TEST(ResampleCurve, StaysBetweenNeighbouringValues) {
  // Any count: each new point lies between the two old points it interpolates.
  const EditCurve old = variedCurve(7);
  for (const int count : {2, 5, 11, 100, 255}) {
    EditCurve curve = old;
    resampleCurve(curve, count);
    for (int j = 0; j < count; ++j) {
      const int k = 7 * j / count;
      const int a = old.Points[k], b = old.Points[(k + 1) % 7];
      EXPECT_GE(curve.Points[j], std::min(a, b)) << count << ": " << j;
      EXPECT_LE(curve.Points[j], std::max(a, b)) << count << ": " << j;
    }
  }
}

}  // namespace
}  // namespace marivel
