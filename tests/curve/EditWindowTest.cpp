// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "curve/EditWindow.h"

namespace marivel {
namespace {

RgbImage freshWindow() { return RgbImage(EditWindowWidth, EditWindowHeight, White); }

EditCurve flatCurve(int count, std::uint8_t value) {
  EditCurve curve;
  curve.PointCount = std::uint8_t(count);
  curve.Points.fill(value);
  return curve;
}

// An overview whose every column has its own colour; its last row has a colour of its own.
RgbImage columnCodedOverview() {
  RgbImage overview(417, 105, White);
  for (int x = 0; x < 417; ++x) {
    for (int y = 0; y < 104; ++y)
      overview.setPixel(x, y, rgb(std::uint8_t(x % 256), std::uint8_t(x / 256), 7));
    overview.setPixel(x, 104, rgb(1, 2, 3));
  }
  return overview;
}

int sourceColumnOf(Rgb colour) { return redOf(colour) + 256 * greenOf(colour); }
bool fromOverview(Rgb colour) { return blueOf(colour) == 7; }

TEST(EditWindow, FlatCurveLiesOnTheCentreLine) {
  RgbImage image = freshWindow();
  drawEditWindow(image, flatCurve(40, 50), nullptr);
  for (int y = 0; y < EditWindowHeight; ++y) {
    for (int x = 0; x < EditWindowWidth; ++x) {
      ASSERT_EQ(image.pixel(x, y), y == 49 ? Red : Black) << x << ", " << y;
    }
  }
}

TEST(EditWindow, CurveOverCentreLineOverBlack) {
  RgbImage image = freshWindow();
  drawEditWindow(image, flatCurve(40, 99), nullptr);
  for (int x = 0; x < EditWindowWidth; ++x) {
    EXPECT_EQ(image.pixel(x, 0), Red) << x;
    EXPECT_EQ(image.pixel(x, 49), Teal) << x;
    EXPECT_EQ(image.pixel(x, 98), Black) << x;
  }
}

TEST(EditWindow, EveryPointIsDrawnAtItsColumn) {
  for (const int count : {2, 7, 40, 255}) {
    EditCurve curve;
    curve.PointCount = std::uint8_t(count);
    for (int i = 0; i < count; ++i) curve.Points[i] = std::uint8_t((i * 53 + 5) % 98 + 1);
    RgbImage image = freshWindow();
    drawEditWindow(image, curve, nullptr);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(image.pixel(i * 255 / count, 99 - curve.Points[i]), Red) << count << ": " << i;
    }
    EXPECT_EQ(curveColumn(count, count), EditWindowWidth);
  }
}

// The overlay over an overview whose columns name themselves: which columns of the
// selection a .. b fill the window, from column 0 on, in order; the rest stays black.
TEST(EditWindow, OverlayStretchesOnePeriodOfTheSelectionOverTheWindow) {
  struct Case {
    const char* name;
    OverlaySource overlay;  // overview set below
    int filled;             // window columns from the overview, the rest black
    int first, last;        // overview columns at window columns 0 and filled - 1 (-1: below b)
    bool squeezed;          // more selected columns than window columns: each shown once
  };
  const Case cases[] = {
      // Period = 2 L: the selection fills truncate(0.5 x 255) = 127 columns, from a on,
      // never reaching b.
      {"ShorterThanOnePeriod", {nullptr, 80, 334, 0.25f, 0.5f}, 127, 80, -1, true},
      // Period = L: e = b - a, so columns a .. b are stretched over the whole window.
      {"OnePeriod", {nullptr, 100, 200, 0.3f, 0.3f}, 255, 100, 200, false},
      // Period = L / 4 over 200 columns: e = 50, columns a .. a + 50.
      {"AQuarterPeriod", {nullptr, 0, 200, 1.0f, 0.25f}, 255, 0, 50, false},
      {"AnEmptySelection", {nullptr, 0, 416, 0.0f, 0.001f}, 0, 0, 0, false},
  };
  const RgbImage overview = columnCodedOverview();
  for (const Case& c : cases) {
    OverlaySource overlay = c.overlay;
    overlay.overview = &overview;
    RgbImage image = freshWindow();
    drawEditWindow(image, flatCurve(40, 99), &overlay);
    for (const int y : {10, 30, 60, 98}) {
      int previous = -1;
      for (int x = 0; x < c.filled; ++x) {
        const Rgb colour = image.pixel(x, y);
        ASSERT_TRUE(fromOverview(colour)) << c.name << " " << x << ", " << y;  // never row 104
        const int source = sourceColumnOf(colour);
        if (c.squeezed) {
          EXPECT_GT(source, previous) << c.name << " " << x;
        } else {
          EXPECT_GE(source, previous) << c.name << " " << x;
        }
        EXPECT_LT(source, c.last < 0 ? overlay.right : overlay.right + 1) << c.name;
        previous = source;
      }
      if (c.filled > 0) {
        EXPECT_EQ(sourceColumnOf(image.pixel(0, y)), c.first) << c.name;
        if (c.last >= 0) {
          EXPECT_EQ(sourceColumnOf(image.pixel(c.filled - 1, y)), c.last) << c.name;
        }
      }
      for (int x = c.filled; x < EditWindowWidth; ++x)
        ASSERT_EQ(image.pixel(x, y), Black) << c.name << " " << x;
    }
  }
}

TEST(EditWindow, AnOverlayOfOnePeriodShowsEveryColumnOfTheSelection) {
  const RgbImage overview = columnCodedOverview();
  const OverlaySource overlay{&overview, 100, 200, 0.3f, 0.3f};
  RgbImage image = freshWindow();
  drawEditWindow(image, flatCurve(40, 99), &overlay);
  std::set<int> shown;
  for (int y = 1; y < EditWindowHeight; ++y) {
    if (y == 49) continue;
    for (int x = 0; x < EditWindowWidth; ++x) shown.insert(sourceColumnOf(image.pixel(x, y)));
  }
  EXPECT_EQ(shown.size(), 101u);
}

// The pen strokes of a one-point redraw, one by one, as a reference.
void referencePointChange(RgbImage& image, EditCurve& curve, int p, std::uint8_t v) {
  const int n = curve.PointCount;
  const int q = (p + n - 1) % n;
  const auto X = [n](int k) { return k * 255 / n; };
  const int rq = 99 - curve.Points[q], rp = 99 - curve.Points[p];
  const int rn = 99 - curve.Points[(p + 1) % n];
  image.moveTo(X(p + 1), rn);
  image.lineTo(X(p), rp, Black);
  if (p == 0) image.moveTo(255, rp);
  image.lineTo(X(q), rq, Black);
  curve.Points[p] = v;
  image.moveTo(X(p + 1), 49);
  image.lineTo(X(p), 49, Teal);
  if (p == 0) image.moveTo(255, 49);
  image.lineTo(X(q), 49, Teal);
  image.moveTo(X(p + 1), rn);
  image.lineTo(X(p), 99 - v, Red);
  if (p == 0) image.moveTo(255, 99 - v);
  image.lineTo(X(q), rq, Red);
}

// The columns in which two pictures differ.
std::set<int> changedColumns(const RgbImage& a, const RgbImage& b) {
  std::set<int> columns;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) columns.insert(x);
    }
  }
  return columns;
}

TEST(PointChange, PointZeroRedrawsBothEnds) {
  EditCurve curve = flatCurve(40, 50);
  RgbImage image = freshWindow();
  drawEditWindow(image, curve, nullptr);
  const RgbImage before = image;
  drawPointChange(image, curve, 0, 90);
  EXPECT_EQ(curve.Points[0], 90);
  const std::set<int> columns = changedColumns(before, image);
  ASSERT_FALSE(columns.empty());
  for (const int x : columns) EXPECT_TRUE(x <= 6 || x >= 248) << x;  // X(1) = 6, X(39) = 248
  // Both new segments rise towards point 0: at its second copy (column 255, off the
  // picture) and at column 0, where the stroke ends and so leaves the end pixel as it was.
  const auto redAbove = [&image](int x) {
    for (int y = 0; y < 49; ++y) {
      if (image.pixel(x, y) == Red) return true;
    }
    return false;
  };
  EXPECT_TRUE(redAbove(254));
  EXPECT_TRUE(redAbove(1));
  EXPECT_EQ(image.pixel(0, 99 - 90), Black);
}

TEST(PointChange, TouchesOnlyTheTwoSegments) {
  EditCurve curve = flatCurve(40, 50);
  RgbImage image = freshWindow();
  drawEditWindow(image, curve, nullptr);
  const RgbImage before = image;
  drawPointChange(image, curve, 20, 10);  // X(19) = 121, X(21) = 133
  for (const int x : changedColumns(before, image)) {
    EXPECT_GE(x, 121);
    EXPECT_LE(x, 133);
  }
  EXPECT_EQ(image.pixel(127, 89), Red);
}

TEST(PointChange, MatchesTheStrokesOneByOne) {
  std::mt19937 random(12345);
  for (const int count : {2, 3, 40, 255}) {
    EditCurve curve;
    curve.PointCount = std::uint8_t(count);
    for (int i = 0; i < count; ++i) curve.Points[i] = std::uint8_t(random() % 100);
    RgbImage image = freshWindow();
    drawEditWindow(image, curve, nullptr);
    EditCurve referenceCurve = curve;
    RgbImage reference = image;
    for (int step = 0; step < 300; ++step) {
      const int p = int(random() % count);
      const auto v = std::uint8_t(random() % 100);
      drawPointChange(image, curve, p, v);
      referencePointChange(reference, referenceCurve, p, v);
      ASSERT_EQ(curve.Points, referenceCurve.Points);
      ASSERT_TRUE(image == reference) << count << " points, step " << step << ", point " << p;
    }
  }
}

}  // namespace
}  // namespace marivel
