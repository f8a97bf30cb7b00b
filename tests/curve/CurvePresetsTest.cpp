// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "curve/CurvePresets.h"

namespace marivel {
namespace {

// A curve of count points with a marked tail past its end, which every fill must keep.
EditCurve curveOf(int count) {
  EditCurve curve;
  // 200 lies above the greatest point value, 99, so no fill can produce it and a write past the
  // count shows.
  curve.Points.fill(200);
  // At most 255 fits the cast, and the array has 256 entries, so even the longest curve leaves one
  // marked entry behind it.
  curve.PointCount = std::uint8_t(count);
  return curve;
}

std::vector<int> pointsOf(const EditCurve& curve) {
  // The points become int, which compares directly with the expected lists and prints as numbers
  // rather than characters.
  return {curve.Points.begin(), curve.Points.begin() + curve.PointCount};
}

struct ShapeCase {
  CurveShape shape;
  std::vector<int> points;  // the whole curve: its count is the number of values
  friend void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << int(c.shape) << " over " << c.points.size() << " points";
  }
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, FillsThePointCountWithOnePeriodOverTheFullHeight) {
  const ShapeCase& c = GetParam();
  EditCurve curve = curveOf(int(c.points.size()));
  // Without a span the shape runs from 0 to 99. For a triangle over 5 points, point 1 has the
  // phase 0.2 and gets 0.4 x 99 = 39.6, so 40; point 2 gets 0.8 x 99 = 79.2, so 79. A square over
  // 3 points has the phases 0, 1/3 and 2/3, and only the last is in the low half.
  fillShape(curve, c.shape);
  EXPECT_EQ(pointsOf(curve), c.points);
  EXPECT_EQ(curve.PointCount, c.points.size());
  EXPECT_EQ(curve.Points[c.points.size()], 200) << "the entries past the count stay";
}

// Values by hand: ramps over i / (n - 1), periodic shapes over the phase i / n, attack and
// decay 99 (1 - e^(-5x)) / (1 - e^-5) and 99 (e^(-5x) - e^-5) / (1 - e^-5); halves go to
// the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{CurveShape::SawUp, {0, 33, 66, 99}},
                      ShapeCase{CurveShape::SawUp, {0, 99}},
                      ShapeCase{CurveShape::SawDown, {99, 66, 33, 0}},
                      ShapeCase{CurveShape::Triangle, {0, 50, 99, 50}},  // 49.5 -> 50
                      ShapeCase{CurveShape::Triangle, {0, 40, 79, 79, 40}},
                      ShapeCase{CurveShape::Triangle, {0, 99}},
                      ShapeCase{CurveShape::Square, {99, 99, 0, 0}},
                      ShapeCase{CurveShape::Square, {99, 99, 0}},
                      ShapeCase{CurveShape::Attack, {0, 91, 99}},          // 91.49
                      ShapeCase{CurveShape::Attack, {0, 71, 91, 97, 99}},  // 71.12, 97.33
                      ShapeCase{CurveShape::Decay, {99, 8, 0}},            // 7.51
                      ShapeCase{CurveShape::Decay, {99, 28, 8, 2, 0}}),    // 27.88, 1.67
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CurvePresets, AShapeRunsWithinTheSpanItIsGiven) {
  // The span holds the lowest and the highest value, and the shape is scaled between them: SawUp
  // over 50 to 99 has the steps 50 + 49 / 3 = 66.33 and 50 + 98 / 3 = 82.67. The low half of a
  // square lies at the lower end of the span, not at 0.
  const struct {
    CurveShape shape;
    ShapeSpan span;
    std::vector<int> points;
  } cases[] = {
      // 50 (e^(-5x) - e^-5) / (1 - e^-5): 14.08, 3.79, 0.84.
      {CurveShape::Decay, {0, 50}, {50, 14, 4, 1, 0}},
      {CurveShape::Attack, {0, 50}, {0, 46, 50}},       // 46.21
      {CurveShape::SawUp, {50, 99}, {50, 66, 83, 99}},  // 66.33, 82.67
      {CurveShape::SawDown, {0, 50}, {50, 33, 17, 0}},  // 33.33, 16.67
      {CurveShape::Square, {50, 99}, {99, 99, 50, 50}},
  };
  for (const auto& c : cases) {
    EditCurve curve = curveOf(int(c.points.size()));
    fillShape(curve, c.shape, c.span);
    EXPECT_EQ(pointsOf(curve), c.points) << int(c.shape);
    EXPECT_EQ(curve.Points[c.points.size()], 200);
  }
}

TEST(CurvePresets, TheSawsAttackAndDecayHappenOnceAndOnlyTheFallingOnesFall) {
  // Shapes that happen once reach their final value at the last point, as they run over i / (n -
  // 1). Triangle and square run over i / n, so their last point leads back to point 0: a triangle
  // over 4 points ends at 50, not at 0.
  EXPECT_TRUE(shapeHappensOnce(CurveShape::SawUp));
  EXPECT_TRUE(shapeHappensOnce(CurveShape::SawDown));
  EXPECT_TRUE(shapeHappensOnce(CurveShape::Attack));
  EXPECT_TRUE(shapeHappensOnce(CurveShape::Decay));
  EXPECT_FALSE(shapeHappensOnce(CurveShape::Triangle));
  EXPECT_FALSE(shapeHappensOnce(CurveShape::Square));
  for (CurveShape shape :
       {CurveShape::SawUp, CurveShape::Triangle, CurveShape::Square, CurveShape::Attack})
    EXPECT_FALSE(shapeFalls(shape));
  EXPECT_TRUE(shapeFalls(CurveShape::SawDown));
  EXPECT_TRUE(shapeFalls(CurveShape::Decay));
}

TEST(CurvePresets, EveryShapeStaysWithinTheHeightAtEveryPointCount) {
  for (CurveShape shape : {CurveShape::SawUp, CurveShape::SawDown, CurveShape::Triangle,
                           CurveShape::Square, CurveShape::Attack, CurveShape::Decay}) {
    for (int count = MinPointCount; count <= MaxPointCount; ++count) {
      EditCurve curve = curveOf(count);
      fillShape(curve, shape);
      // Assertions rather than expectations, so that one broken shape stops the test instead of
      // reporting a failure for every point of every count.
      for (int i = 0; i < count; ++i) ASSERT_LE(curve.Points[i], MaxPointValue) << count;
      ASSERT_EQ(curve.Points[count], 200);
    }
  }
}

TEST(CurvePresets, RandomFillsThePointCountWithValuesAllOverTheHeight) {
  // A default-constructed generator has a fixed seed, so each run draws the same numbers and the
  // checks on their spread cannot fail now and then.
  std::minstd_rand generator;
  EditCurve curve = curveOf(255);
  fillRandom(curve, generator);
  const std::vector<int> first = pointsOf(curve);
  // The set is sorted, so begin is the smallest value drawn and rbegin the largest. Even draws
  // would give about 100 (1 - 0.99^255) = 92 different values, well above the 80 asked for, and
  // would miss the lowest or the highest five only about twice in a million.
  const std::set<int> values(first.begin(), first.end());
  EXPECT_LE(*values.rbegin(), 99);
  EXPECT_GT(values.size(), 80u) << "255 draws from 100 values hit most of them";
  EXPECT_LT(*values.begin(), 5);
  EXPECT_GT(*values.rbegin(), 94);
  EXPECT_EQ(curve.Points[255], 200);
  // The second fill must go on from where the first left the generator. Were fillRandom to work on
  // a copy, both fills would start from the same state and give the same points.
  fillRandom(curve, generator);
  EXPECT_NE(pointsOf(curve), first) << "each fill draws anew";
}

}  // namespace
}  // namespace marivel
