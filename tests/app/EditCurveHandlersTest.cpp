// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The edit curve, the edit window and the period control, driven as the user does.
#include <algorithm>
#include <string>

#include "curve/EditWindow.h"
#include "curve/PeriodControl.h"
#include "support/FormFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel {
namespace {

using testing::FormFixture;

class EditCurveHandlers : public FormFixture {
 protected:
  // A built result in the scratch file, so that a discard shows.
  void build() {
    form->click("Button3");
    ASSERT_EQ(state(), BuiltResult::PlayCopy);
  }
  // True as well when there was no result to begin with, so it says something only after build().
  bool discarded() const { return state() == BuiltResult::None; }

  void press(int x, int y, MouseButton button) {
    form->mouse("Image2", MouseAction::Down, x, y, button);
  }
  // No button is passed: whether a move draws depends on the drag state that the press left in the
  // form.
  void move(int x, int y) { form->mouse("Image2", MouseAction::Move, x, y, MouseButton::None); }

  void leaveSpin(const std::string& text) {
    form->typePointCount(text);
    form->focusChanged("");
  }

  // The expected picture, drawn afresh from the form's present curve, markers and period.
  // Comparing picture() with it shows whether a handler left the window out of date; it says
  // nothing about drawEditWindow itself.
  RgbImage drawing(bool withOverlay) {
    RgbImage image(EditWindowWidth, EditWindowHeight, White);
    if (!withOverlay) {
      drawEditWindow(image, form->curveEditor().curve(), nullptr);
      return image;
    }
    const SampleRange selection = markedSamples();
    const OverlaySource overlay{
        &form->overview().picture(), form->markers().leftColumn(), form->markers().rightColumn(),
        selectionSeconds(selection.first, selection.last, current().format().nSamplesPerSec),
        form->curveEditor().period()};
    drawEditWindow(image, form->curveEditor().curve(), &overlay);
    return image;
  }

  std::vector<ScreenPoint> cursorMoves() const {
    std::vector<ScreenPoint> points;
    for (const PlatformEvent& event : platform->eventsOf(PlatformEvent::Kind::Cursor)) {
      points.push_back(event.point);
    }
    return points;
  }

  const Control& bar() const { return control("SBHensyu"); }
};

// With the frame at (268, 90), the group at (8, 132) and the bar at (56, 160), 97 × 17.
constexpr ScreenPoint AfterDecadeUp{268 + 8 + 56 + 4 + 30, 90 + 132 + 160 + 8 + 31};
// Sums to (403, 421), and the point for a step up to (366, 421). Up is measured from the bar's
// left edge and down from its right edge, matching the positions 10 and 90 that such steps leave.
constexpr ScreenPoint AfterDecadeDown{268 + 8 + 56 + 97 + 4 - 30, 90 + 132 + 160 + 8 + 31};

// Argument-dependent lookup does not reach into this unnamed namespace, so library code such as
// std::equal cannot find the operator by itself. The tests therefore compare inside EXPECT_TRUE
// and pass a lambda.
bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

TEST_F(EditCurveHandlers, StartsFlatWithAMillisecondPeriod) {
  EXPECT_EQ(form->curveEditor().curve().PointCount, 40);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(form->curveEditor().curve().Points[i], 50) << i;
  EXPECT_EQ(bar().position, 10);
  EXPECT_EQ(form->curveEditor().periodScale(), 10);
  // The period is position × scale / 100000 seconds: 10 × 10 / 100000 = 0.001.
  EXPECT_EQ(form->curveEditor().period(), 0.001f);
  EXPECT_EQ(form->controls()["Label14"].caption, "0.00100秒");
  EXPECT_FALSE(form->curveEditor().overlayOn());
  EXPECT_TRUE(form->curveEditor().picture() == drawing(false));
  // A value v lies on row 99 − v, so the flat curve at 50 runs along row 49.
  EXPECT_EQ(form->curveEditor().picture().pixel(100, 49), Red);
  EXPECT_EQ(form->curveEditor().picture().pixel(100, 20), Black);
}

TEST_F(EditCurveHandlers, LeftPressDragsAndDiscardsWithoutChangingAPoint) {
  build();
  const auto before = form->curveEditor().curve().Points;
  press(100, 10, MouseButton::Left);
  EXPECT_TRUE(form->dragging());
  EXPECT_EQ(form->curveEditor().curve().Points, before);
  EXPECT_TRUE(discarded());
  EXPECT_EQ(platform->focus(), "Button4");

  // x picks the point round(x × count / 255): 3 gives 0.47, point 0, and 4 gives 0.63, point 1.
  // The value is 99 − y, so 98 becomes 1, and −20 is held at 99.
  move(3, -20);  // point 0, above the window
  move(4, 98);   // point 1, bottom row
  EXPECT_EQ(form->curveEditor().curve().Points[0], 99);
  EXPECT_EQ(form->curveEditor().curve().Points[1], 1);
  EXPECT_EQ(form->curveEditor().curve().Points[2], 50);
  // Point 1 at column 6 starts the new segment towards point 0.
  EXPECT_EQ(form->curveEditor().picture().pixel(6, 98), Red);

  build();
  move(128, 0);
  EXPECT_TRUE(discarded());  // every drawing move discards
  // A right release ends the drag that the left press began. The move after it leaves both curve
  // and built result alone.
  form->mouse("Image2", MouseAction::Up, 128, 0, MouseButton::Right);
  EXPECT_FALSE(form->dragging());
  const auto drawn = form->curveEditor().curve().Points;
  build();
  move(200, 0);
  EXPECT_EQ(form->curveEditor().curve().Points, drawn);
  EXPECT_FALSE(discarded());
}

TEST_F(EditCurveHandlers, OtherButtonsFillToTheEnd) {
  struct Case {
    int x, y;
    MouseButton button;
    int from;  // the first point set
    int value;
  };
  // 254 × 40 / 255 = 39.8 rounds to 40, one past the last point, and wraps round to 0; 128 gives
  // 20.1, so 20.
  const Case cases[] = {
      {128, 0, MouseButton::Right, 20, 99},
      {0, 60, MouseButton::Right, 0, 39},
      {254, 60, MouseButton::Middle, 0, 39},  // selects point 0: the whole curve
  };
  for (const Case& c : cases) {
    start({});
    build();
    press(c.x, c.y, c.button);
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(form->curveEditor().curve().Points[i], i >= c.from ? c.value : 50)
          << c.x << ": " << i;
    }
    EXPECT_FALSE(form->dragging());
    EXPECT_TRUE(discarded());
    EXPECT_TRUE(form->curveEditor().picture() == drawing(false));
  }
}

TEST_F(EditCurveHandlers, PressAppliesATypedPointCountFirst) {
  form->typePointCount("80");
  EXPECT_EQ(form->curveEditor().curve().PointCount, 40);  // not before the field is left
  press(128, 0, MouseButton::Right);                      // round(128 × 80 / 255) = 40
  ASSERT_EQ(form->curveEditor().curve().PointCount, 80);
  for (int i = 0; i < 80; ++i)
    EXPECT_EQ(form->curveEditor().curve().Points[i], i >= 40 ? 99 : 50) << i;
}

TEST_F(EditCurveHandlers, GroupBoxPressDragsWithoutDiscarding) {
  build();
  form->mouse("GroupBox1", MouseAction::Down, 5, 5, MouseButton::Right);
  EXPECT_TRUE(form->dragging());
  EXPECT_FALSE(discarded());
  // The pointer enters the window with the drag already on, so drawing starts with no press on
  // Image2.
  move(3, 0);
  EXPECT_EQ(form->curveEditor().curve().Points[0], 99);
  form->mouse("GroupBox1", MouseAction::Up, 5, 5, MouseButton::Right);
  EXPECT_FALSE(form->dragging());
}

TEST_F(EditCurveHandlers, OverlayDrawingRedrawsTheWholeWindow) {
  form->click("SpeedButton1");
  press(100, 10, MouseButton::Left);
  move(60, 30);
  EXPECT_EQ(form->curveEditor().curve().Points[9], 69);  // round(60 × 40 / 255) = 9
  EXPECT_TRUE(form->curveEditor().picture() == drawing(true));
}

TEST_F(EditCurveHandlers, UpDownsRaiseAndShift) {
  build();
  form->upDown("UpDown1", true);
  // One click is worth 5: 50 becomes 55, and two clicks down give 45. The control's own position
  // just moves by one around 50.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(form->curveEditor().curve().Points[i], 55) << i;
  EXPECT_EQ(form->controls()["UpDown1"].position, 51);
  EXPECT_TRUE(discarded());
  form->upDown("UpDown1", false);
  form->upDown("UpDown1", false);
  EXPECT_EQ(form->curveEditor().curve().Points[0], 45);
  EXPECT_EQ(form->controls()["UpDown1"].position, 49);  // kept away from its limits
  EXPECT_TRUE(form->curveEditor().picture() == drawing(false));

  drawCurve({90, 45});
  // Drawing the curve may have dropped the result, so it is built again for the shift to discard.
  build();
  form->upDown("UpDown2", true);  // right
  // The shift wraps round: point 0 receives the last point's 45. Of the two shifts left, the first
  // restores the curve and the second carries the 90 from point 0 to point 39.
  EXPECT_EQ(form->curveEditor().curve().Points[1], 90);
  EXPECT_EQ(form->curveEditor().curve().Points[0], 45);
  EXPECT_TRUE(discarded());
  form->upDown("UpDown2", false);
  form->upDown("UpDown2", false);
  EXPECT_EQ(form->curveEditor().curve().Points[39], 90);
  EXPECT_EQ(form->controls()["UpDown2"].position, 49);
  EXPECT_TRUE(form->curveEditor().picture() == drawing(false));
}

TEST_F(EditCurveHandlers, SineStartsAtFullAmplitudeAndStepsAfterTheFill) {
  build();
  form->click("Button8");
  EXPECT_FALSE(form->curveEditor().sineFirstUse());
  EXPECT_EQ(form->controls()["UpDown3"].position, 99);
  EXPECT_EQ(form->curveEditor().curve().Points[0], 50);
  // Forty points are one full wave, so the quarter lies at 10 and the three-quarter at 30.
  EXPECT_EQ(form->curveEditor().curve().Points[10], 99);
  EXPECT_EQ(form->curveEditor().curve().Points[30], 0);
  EXPECT_TRUE(discarded());
  EXPECT_TRUE(form->curveEditor().picture() == drawing(false));

  fillCurve(50);
  EditCurve expected = form->curveEditor().curve();
  sineFill(expected, 99);
  form->upDown("UpDown3", false);  // the fill uses 99, then the position steps
  EXPECT_EQ(form->curveEditor().curve().Points, expected.Points);
  EXPECT_EQ(form->controls()["UpDown3"].position, 94);
  form->upDown("UpDown3", false);
  sineFill(expected, 94);
  EXPECT_EQ(form->curveEditor().curve().Points, expected.Points);
  EXPECT_EQ(form->controls()["UpDown3"].position, 89);
}

TEST_F(EditCurveHandlers, FirstSineByTheUpDown) {
  form->upDown("UpDown3", true);
  EXPECT_FALSE(form->curveEditor().sineFirstUse());
  EXPECT_EQ(form->curveEditor().curve().Points[10], 99);
  EXPECT_EQ(form->controls()["UpDown3"].position, 99);  // no wrap
}

TEST_F(EditCurveHandlers, PointCountField) {
  // Counts are held to 2 .. 255, and text that is no number gives 2. The field is rewritten with
  // the count actually used, and the built result survives a new count.
  const std::pair<std::string, int> cases[] = {{"0", 2},     {"1", 2},   {"256", 255},
                                               {"999", 255}, {"abc", 2}, {"41", 41}};
  for (const auto& [text, count] : cases) {
    start({});
    build();
    leaveSpin(text);
    EXPECT_EQ(form->curveEditor().curve().PointCount, count) << text;
    EXPECT_EQ(form->controls()["SpinEdit1"].text, std::to_string(count)) << text;
    EXPECT_FALSE(discarded()) << text;
    EXPECT_TRUE(form->curveEditor().picture() == drawing(false)) << text;
  }
}

TEST_F(EditCurveHandlers, PointCountThereAndBack) {
  std::vector<std::uint8_t> values;
  // 37 and 100 share no factor, so the 40 values are all different and a misplaced point shows.
  for (int i = 0; i < 40; ++i) values.push_back(std::uint8_t((i * 37 + 11) % 100));
  drawCurve(values);
  const auto original = form->curveEditor().curve().Points;
  leaveSpin("80");
  // Point 1 of 80 lies midway between the old points 0 and 1: (11 + 48) / 2 = 29, cut down from
  // 29.5. Going back to 40 has to restore each old value exactly.
  EXPECT_EQ(form->curveEditor().curve().Points[1], (original[0] + original[1]) / 2);
  leaveSpin("40");
  for (int i = 0; i < 40; ++i) EXPECT_EQ(form->curveEditor().curve().Points[i], original[i]) << i;

  const auto before = form->curveEditor().curve().Points;
  build();
  leaveSpin("40");  // no change: the curve and the built result stay
  EXPECT_EQ(form->curveEditor().curve().Points, before);
  EXPECT_FALSE(discarded());
}

// The period bar from the new document's 10 at scale 10, moved to each position in turn;
// a move to an end steps the decade (and the pointer), where there is one to step to.
TEST_F(EditCurveHandlers, PeriodScrollBarStepsDecadesAtItsEnds) {
  struct Case {
    const char* name;
    std::vector<int> moves;
    std::int32_t scale;
    int position;
    float period;
    const char* caption;
    std::vector<ScreenPoint> pointer;
  };
  // With position × scale / 100000, a step up keeps the period: 100 × 10 equals 10 × 100. A step
  // down puts the bar at 90 instead, and 90 × 1 gives 0.0009 s. The scale stays within 1 .. 10000,
  // so the fourth 100 and the second 1 move neither scale nor pointer.
  const Case cases[] = {
      {"WithinTheDecade", {50}, 10, 50, 0.005f, "0.00500秒", {}},
      // 0.01 s at scale 10 is still 0.01 s at scale 100.
      {"UpOneDecade", {50, 100}, 100, 10, 0.01f, "0.01000秒", {AfterDecadeUp}},
      {"UpToTheTopEnd",
       {100, 100, 100, 100},
       10000,
       100,
       10.0f,
       "10.00000秒",
       {AfterDecadeUp, AfterDecadeUp, AfterDecadeUp}},
      {"DownOneDecade", {1}, 1, 90, 0.0009f, "0.00090秒", {AfterDecadeDown}},
      {"DownToTheBottomEnd", {1, 1}, 1, 1, 0.00001f, "0.00001秒", {AfterDecadeDown}},
  };
  for (const Case& c : cases) {
    start({});
    build();
    for (const int position : c.moves) form->scroll("SBHensyu", position);
    EXPECT_EQ(form->curveEditor().periodScale(), c.scale) << c.name;
    EXPECT_EQ(bar().position, c.position) << c.name;
    EXPECT_EQ(form->curveEditor().period(), c.period) << c.name;
    EXPECT_EQ(control("Label14").caption, c.caption) << c.name;
    const std::vector<ScreenPoint> moves = cursorMoves();
    // With both ends given, std::equal compares the lengths too, so a missing or extra pointer
    // move fails.
    EXPECT_TRUE(std::equal(moves.begin(), moves.end(), c.pointer.begin(), c.pointer.end(),
                           [](ScreenPoint a, ScreenPoint b) { return a == b; }))
        << c.name;
    EXPECT_TRUE(discarded()) << c.name;
  }
}

TEST_F(EditCurveHandlers, FitToExactlyOneSecondStepsTheDecade) {
  build();
  // One second would be position 100 at scale 1000. That is an end of the bar, so it steps to 10
  // at scale 10000 and moves the pointer once.
  form->click("Button6");  // the new sound: 11025 samples at 11025 per second
  EXPECT_EQ(form->curveEditor().periodScale(), 10000);
  EXPECT_EQ(bar().position, 10);
  EXPECT_EQ(form->curveEditor().period(), 1.0f);
  EXPECT_EQ(form->controls()["Label14"].caption, "1.00000秒");
  ASSERT_EQ(cursorMoves().size(), 1u);
  EXPECT_TRUE(cursorMoves()[0] == AfterDecadeUp);
  EXPECT_TRUE(discarded());
}

TEST_F(EditCurveHandlers, FitToTwoAndAHalfSeconds) {
  form->scroll("SBlong", 25);
  form->click("Button7");
  // 2.5 × 11025 = 27562.5, cut to whole samples. The period is then 27562 / 11025 = 2.49995 s,
  // while bar and label show 2.5. Position 25 is no end, so the pointer stays.
  ASSERT_EQ(current().sampleCount(), 27562);
  form->click("Button6");
  EXPECT_EQ(form->curveEditor().periodScale(), 10000);
  EXPECT_EQ(bar().position, 25);
  EXPECT_EQ(form->curveEditor().period(),
            float(27562.0L / 11025));  // the exact length, not the position's
  EXPECT_EQ(form->controls()["Label14"].caption, "2.50000秒");
  EXPECT_TRUE(cursorMoves().empty());
}

TEST_F(EditCurveHandlers, FitToAShortSelectionStepsTheDecadeDown) {
  // Both ends count: 2677 − 2651 + 1 = 27 samples, or 0.00245 s.
  moveMarkers(100, 100);  // samples 2651 .. 2677 of 11025
  form->click("Button6");
  EXPECT_EQ(form->curveEditor().periodScale(), 100);
  // Position 90 at scale 100 would be 0.09 s, yet the period is the exact 27 / 11025. After a fit
  // the period cannot be worked out from the bar.
  EXPECT_EQ(bar().position, 90);
  EXPECT_EQ(form->curveEditor().period(), float(27.0L / 11025));
  EXPECT_EQ(form->controls()["Label14"].caption, "0.00245秒");
  ASSERT_EQ(cursorMoves().size(), 1u);
  EXPECT_TRUE(cursorMoves()[0] == AfterDecadeDown);
}

TEST_F(EditCurveHandlers, FitToASoundWithoutSamplesKeepsThePeriod) {
  // A PCM mono file whose data chunk is empty.
  const std::string path = dir.file("empty.wav");
  testing::writeFile(path, encodeWave(NewSoundFormat, nullptr, 0));
  start({path});
  ASSERT_EQ(current().sampleCount(), 0);
  // Moved off the starting 10 first, so that a kept period can be told from a reset one.
  form->scroll("SBHensyu", 50);
  form->click("Button6");
  EXPECT_EQ(form->curveEditor().period(), 0.005f);
  EXPECT_EQ(form->curveEditor().periodScale(), 10);
  EXPECT_EQ(bar().position, 50);
  form->click("SpeedButton1");  // the overlay of nothing draws without a fault
  EXPECT_TRUE(form->curveEditor().picture() == drawing(true));
}

TEST_F(EditCurveHandlers, OverlaySwitchKeepsTheBuiltResult) {
  build();
  form->click("SpeedButton1");
  EXPECT_TRUE(form->curveEditor().overlayOn());
  EXPECT_FALSE(discarded());
  EXPECT_TRUE(form->curveEditor().picture() == drawing(true));
  form->click("SpeedButton1");
  EXPECT_FALSE(form->curveEditor().overlayOn());
  EXPECT_FALSE(discarded());
  EXPECT_TRUE(form->curveEditor().picture() == drawing(false));
}

TEST_F(EditCurveHandlers, OverlayOfOnePeriodReachesOneColumnPastTheSelection) {
  moveMarkers(400, 415);   // a = 400, b = 416: the end of the overview
  form->click("Button6");  // Period = L, so columns 400 .. 416 fill the window
  form->click("SpeedButton1");
  const RgbImage& overview = form->overview().picture();
  // Row 10 is clear of the flat curve on row 49, so these pixels come from the overlay. The
  // window's 255 columns map 0 to 400 and 254 to 416.
  EXPECT_EQ(form->curveEditor().picture().pixel(0, 10), overview.pixel(400, 10));
  EXPECT_EQ(form->curveEditor().picture().pixel(254, 10), overview.pixel(416, 10));
  EXPECT_TRUE(form->curveEditor().picture() == drawing(true));
}

TEST_F(EditCurveHandlers, NewResetsCurveAndPeriodButNotTheScrollBar) {
  form->scroll("SBHensyu", 100);
  form->scroll("SBHensyu", 50);  // scale 100: 0.05 s
  leaveSpin("7");
  drawCurve({3});
  form->mouse("GroupBox1", MouseAction::Down, 1, 1, MouseButton::Left);
  ASSERT_TRUE(form->dragging());
  form->menu("New1");
  EXPECT_EQ(form->curveEditor().periodScale(), 10);
  EXPECT_EQ(bar().position, 50);
  // New resets the scale but leaves the bar at 50, so the period is 50 × 10 / 100000 = 0.005, not
  // the 0.001 of a fresh start.
  EXPECT_EQ(form->curveEditor().period(), 0.005f);
  EXPECT_EQ(form->controls()["Label14"].caption, "0.00500秒");
  EXPECT_EQ(form->curveEditor().curve().PointCount, 40);
  EXPECT_EQ(form->curveEditor().curve().Points[0], 50);
  EXPECT_FALSE(form->dragging());
  EXPECT_TRUE(form->curveEditor().picture() == drawing(false));
}

}  // namespace
}  // namespace marivel
