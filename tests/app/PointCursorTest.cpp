// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The edit window's point cursor: its keys select a point and change it as the mouse does.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "curve/EditWindow.h"
#include "support/FormFixture.h"

namespace marivel {
namespace {

using testing::FormFixture;
using K = CursorKey;

class PointCursor : public FormFixture {
 protected:
  void press(const std::vector<CursorKey>& keys) {
    for (CursorKey key : keys) ASSERT_TRUE(form->key("Image2", key));
  }
  const CurveEditor& editor() const { return form->curveEditor(); }
  int selectedValue() const { return editor().curve().Points[editor().cursorPoint()]; }
  // A drag of the left button that sets point to value.
  void drag(int point, std::uint8_t value) {
    const int x = point * EditWindowWidth / editor().curve().PointCount;
    form->mouse("Image2", MouseAction::Down, x, 0, MouseButton::Left);
    form->mouse("Image2", MouseAction::Move, x, MaxPointValue - value, MouseButton::None);
    form->mouse("Image2", MouseAction::Up, x, 0, MouseButton::Left);
  }
};

struct KeyCase {
  const char* what;
  std::vector<CursorKey> keys;
  int point;  // selected afterwards, on the flat curve of 40 points at 50
  int value;  // of that point
};
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.what; }

class CursorKeys : public PointCursor, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CursorKeys, SelectAndChangeWithinTheirRanges) {
  press(GetParam().keys);
  EXPECT_EQ(editor().cursorPoint(), GetParam().point);
  EXPECT_EQ(selectedValue(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CursorKeys,
    ::testing::Values(
        KeyCase{"starts at point 0", {}, 0, 50},
        KeyCase{"Right, Right, Left", {K::Next, K::Next, K::Previous}, 1, 50},
        KeyCase{"Left stops at the first", {K::Previous}, 0, 50},
        KeyCase{"End is the last point", {K::Last}, 39, 50},
        KeyCase{"Right stops at the last", {K::Last, K::Next}, 39, 50},
        KeyCase{"Home after End", {K::Last, K::First}, 0, 50},
        KeyCase{"Up and Down by one", {K::Raise, K::Raise, K::Lower}, 0, 51},
        KeyCase{"Shift by ten", {K::RaiseTen, K::RaiseTen, K::LowerTen}, 0, 60},
        KeyCase{"PageUp to 99", {K::Top}, 0, 99}, KeyCase{"PageDown to 0", {K::Bottom}, 0, 0},
        KeyCase{"no value above 99", {K::Top, K::Raise, K::RaiseTen}, 0, 99},
        KeyCase{"no value below 0", {K::Bottom, K::Lower, K::LowerTen}, 0, 0},
        KeyCase{"ten down stops at 0",
                {K::LowerTen, K::LowerTen, K::LowerTen, K::LowerTen, K::LowerTen, K::LowerTen},
                0,
                0}));

TEST_F(PointCursor, ChangesOnlyTheSelectedPoint) {
  press({K::Next, K::Next, K::Top, K::Next, K::Bottom});
  std::vector<int> points(editor().curve().Points.begin(), editor().curve().Points.begin() + 40);
  std::vector<int> expected(40, 50);
  expected[2] = 99;
  expected[3] = 0;
  EXPECT_EQ(points, expected);
}

// The same changes by keys and by drags give the same curve and the same picture, with and
// without the overlay under the curve.
TEST_F(PointCursor, KeysDrawAsTheMouseDoes) {
  for (const bool overlay : {false, true}) {
    SCOPED_TRACE(overlay ? "overlay" : "no overlay");
    start({});
    if (overlay) form->click("SpeedButton1");
    press({K::Next, K::Next, K::Next, K::Top, K::Previous, K::LowerTen, K::Last, K::Bottom});
    const EditCurve byKeys = editor().curve();
    const RgbImage pictureByKeys = editor().picture();

    start({});
    if (overlay) form->click("SpeedButton1");
    drag(3, 99);
    drag(2, 40);
    drag(39, 0);
    EXPECT_EQ(editor().curve().Points, byKeys.Points);
    EXPECT_TRUE(editor().picture() == pictureByKeys);
  }
}

TEST_F(PointCursor, AChangeDiscardsTheBuiltResultAndAMoveDoesNot) {
  form->click("Button3");
  press({K::Next, K::Last, K::First});
  EXPECT_EQ(state(), BuiltResult::PlayCopy) << "selecting changes nothing";
  press({K::Top, K::Top});
  EXPECT_EQ(state(), BuiltResult::None);
  form->click("Button3");
  press({K::Raise});
  EXPECT_EQ(state(), BuiltResult::PlayCopy) << "a value at its limit stays, nothing to discard";
}

TEST_F(PointCursor, IsShownWhileTheEditWindowHasTheFocus) {
  EXPECT_FALSE(editor().cursorShown());
  press({K::Next});
  EXPECT_EQ(form->focusedControl(), "Image2");
  EXPECT_TRUE(editor().cursorShown());
  // A press in the edit window gives the focus to Test.
  form->mouse("Image2", MouseAction::Down, 10, 10, MouseButton::Left);
  EXPECT_FALSE(editor().cursorShown());
}

TEST_F(PointCursor, KeysApplyATypedPointCountFirstAndStayOnTheCurve) {
  press({K::Last});
  form->typePointCount("10");
  press({K::Raise});
  EXPECT_EQ(editor().curve().PointCount, 10);
  EXPECT_EQ(editor().cursorPoint(), 9);
  EXPECT_EQ(editor().curve().Points[9], 51);
}

struct MarkerCase {
  std::vector<CursorKey> keys;
  std::string hint;
  int x, y;
};

TEST_F(PointCursor, HintAndMarkerSayWhereItIs) {
  // Point i of 40 stands at column i * 255 / 40, value v at row 99 - v; the row of 0
  // lies below the picture, so its marker stands on the last row.
  const MarkerCase cases[] = {{{}, "点 1/40: 50", 0, 49},
                              {{K::Next, K::Top}, "点 2/40: 99", 6, 0},
                              {{K::Last, K::Bottom}, "点 40/40: 0", 248, 98}};
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.hint);
    start({});
    press(c.keys);
    EXPECT_EQ(control("Image2").hint, c.hint);
    EXPECT_EQ(editor().cursorMarker().x, c.x);
    EXPECT_EQ(editor().cursorMarker().y, c.y);
  }
  // The mouse's changes show in the hint too.
  drag(39, 7);
  EXPECT_EQ(control("Image2").hint, "点 40/40: 7");
}

TEST_F(PointCursor, OnlyTheEditWindowTakesCursorKeys) {
  EXPECT_FALSE(form->key("Image1", K::Next));
  EXPECT_FALSE(form->key("Button4", K::Next));
  EXPECT_EQ(editor().cursorPoint(), 0);
}

}  // namespace
}  // namespace marivel
