// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <functional>

#include "app/PlayOnChange.h"
#include "support/FormFixture.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

// Drives the setting that runs a Test by itself after a change. The fixture's turnOn switches it
// on. A test then changes a control and calls changeSettled, which stands for the pause after the
// last change. The platform's Play events count the Tests that ran, and state() tells which kind
// of result was built. Nothing may play before changeSettled, so the tests check the count on both
// sides of it.
class PlayOnChangeTest : public FormFixture {
 protected:
  void turnOn() {
    form->menu("PlayOnChange1");
    // A fatal assertion in a helper leaves the helper only, not the test that called it.
    ASSERT_EQ(form->menuChecked("PlayOnChange1"), true);
    // Events from before this point would otherwise be counted by the tests.
    platform->clearEvents();
  }
};

TEST_F(PlayOnChangeTest, OffUntilTheUserTurnsItOnAndKeptAfterwards) {
  EXPECT_EQ(form->menuChecked("PlayOnChange1"), false);
  form->scroll("SBlong", 5);
  form->changeSettled();
  EXPECT_EQ(count(Kind::Play), 0u);
  EXPECT_EQ(state(), BuiltResult::None);

  form->menu("PlayOnChange1");
  EXPECT_EQ(platform->storedSettings.flag("playOnChange"), true);
  // A second object built from the same stored settings must read the value back.
  EXPECT_TRUE(PlayOnChange(platform->storedSettings).enabled()) << "the next run";
}

TEST_F(PlayOnChangeTest, EachChangeRunsItsGroupsTestOnceItSettles) {
  const struct {
    const char* what;
    std::function<void()> change;
    BuiltResult tested;
  } cases[] = {
      {"length", [this] { form->scroll("SBlong", 5); }, BuiltResult::Length},
      {"format", [this] { form->click("s2"); }, BuiltResult::Conversion},
      {"16 bits", [this] { form->click("bit"); }, BuiltResult::Conversion},
      {"mode", [this] { form->click("H2"); }, BuiltResult::CurveEdit},
      {"volume", [this] { form->scroll("SB1", 40); }, BuiltResult::CurveEdit},
      {"period", [this] { form->scroll("SBHensyu", 30); }, BuiltResult::CurveEdit},
      {"raise", [this] { form->upDown("UpDown1", true); }, BuiltResult::CurveEdit},
      {"sine", [this] { form->click("Button8"); }, BuiltResult::CurveEdit},
      {"shape", [this] { form->menu("Attack1"); }, BuiltResult::CurveEdit},
      {"once", [this] { form->menu("Once1"); }, BuiltResult::CurveEdit},
      {"stroke", [this] { fillCurve(80); }, BuiltResult::CurveEdit},
      {"markers", [this] { moveMarkers(50, 200); }, BuiltResult::CurveEdit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh form for each case: the menu item toggles, so turnOn needs the setting to be off
    // again.
    start({});
    turnOn();
    c.change();
    c.change();  // two changes before it settles: still one Test
    EXPECT_EQ(count(Kind::Play), 0u) << "nothing before the change settles";
    form->changeSettled();
    EXPECT_EQ(count(Kind::Play), 1u);
    EXPECT_EQ(state(), c.tested);
    // Settling again without a new change must find nothing waiting.
    form->changeSettled();
    EXPECT_EQ(count(Kind::Play), 1u) << "one Test per settled change";
  }
}

TEST_F(PlayOnChangeTest, WhatChangesNoInputRunsNoTest) {
  turnOn();
  form->click("SpeedButton1");  // the overlay
  form->typePointCount("30");   // the point count keeps what was built
  form->focusChanged("");
  form->mouse("Image2", MouseAction::Move, 100, 40, MouseButton::None);
  form->scroll("ScrollBar1", 5);
  form->release("ScrollBar1");
  form->changeSettled();
  EXPECT_EQ(count(Kind::Play), 0u);
}

TEST_F(PlayOnChangeTest, NeverDuringADragButOnceItEnds) {
  turnOn();
  form->mouse("Image2", MouseAction::Down, 100, 20, MouseButton::Left);
  form->mouse("Image2", MouseAction::Move, 120, 30, MouseButton::None);
  // The change settles twice while the button is still down; the drag holds the Test back both
  // times.
  form->changeSettled();
  form->mouse("Image2", MouseAction::Move, 140, 60, MouseButton::None);
  form->changeSettled();
  EXPECT_EQ(count(Kind::Play), 0u);
  form->mouse("Image2", MouseAction::Up, 140, 60, MouseButton::Left);
  form->changeSettled();
  EXPECT_EQ(count(Kind::Play), 1u);
  EXPECT_EQ(state(), BuiltResult::CurveEdit);
}

TEST_F(PlayOnChangeTest, TurnedOffForgetsAChangeThatWaits) {
  turnOn();
  form->scroll("SBlong", 5);
  // The same item switches the setting off while the scroll's change still waits, so settling
  // later must not play it.
  form->menu("PlayOnChange1");
  form->changeSettled();
  EXPECT_EQ(count(Kind::Play), 0u);
}

}  // namespace
}  // namespace marivel::testing
