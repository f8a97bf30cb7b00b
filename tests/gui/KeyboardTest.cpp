// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QAbstractButton>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "gui/WindowFixture.h"
#include "scripted/ScriptedPlatform.h"

namespace marivel::testing {
namespace {

// The arrows and the keys beside them come from the main block or from the keypad (with
// Num Lock off); both act the same wherever they act.
const Qt::KeyboardModifiers KeyPads[] = {Qt::NoModifier, Qt::KeypadModifier};

class KeyboardTest : public WindowFixture {
 protected:
  // Presses a key on a control that has the keyboard focus.
  void key(const char* name, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    widget(name)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget(name), k, modifiers);
  }
  BuiltResult built() const { return window->form().document().builtResult(); }
};

TEST_F(KeyboardTest, SpacePressesTheFocusedControl) {
  MainForm& form = window->form();
  key("Button9", Qt::Key_Space);
  EXPECT_EQ(built(), BuiltResult::Length) << "Test of the length, not PLAY";
  key("H2", Qt::Key_Space);
  EXPECT_TRUE(form.controls()["H2"].checked);
  EXPECT_FALSE(form.controls()["H1"].checked);
  const bool sixteen = form.controls()["bit"].checked;
  key("bit", Qt::Key_Space);
  EXPECT_NE(form.controls()["bit"].checked, sixteen);
  EXPECT_EQ(widget<QAbstractButton>("bit")->isChecked(), form.controls()["bit"].checked);
}

TEST_F(KeyboardTest, ReturnAndEnterPressTheFocusedButton) {
  key("Button9", Qt::Key_Return);
  EXPECT_EQ(built(), BuiltResult::Length);
  key("Button1", Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(built(), BuiltResult::Conversion);
}

TEST_F(KeyboardTest, SpaceAndReturnOnTheMixingFilePanelOpenItsDialog) {
  key("H6", Qt::Key_Space);
  ASSERT_TRUE(widget("Panel3")->isVisible());
  int opened = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      ++opened;
      dialog->reject();
    }
  });
  poll.start(20);
  key("Panel3", Qt::Key_Space);
  key("Panel3", Qt::Key_Return);
  EXPECT_EQ(opened, 2);
}

TEST_F(KeyboardTest, ControlPPlaysWhereverTheFocusIs) {
  int length = 20;
  for (const char* name : {"Button9", "SpinEdit1", "SBlong", "H2"}) {
    window->form().scroll("SBlong", ++length);  // discards what was built
    ASSERT_EQ(built(), BuiltResult::None);
    key(name, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(built(), BuiltResult::PlayCopy) << name;
  }
}

TEST_F(KeyboardTest, ControlPIsTheKeyOfPlayInThePlayMenu) {
  QAction* play = window->menuAction("PlaySound1");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  auto* menu = window->findChild<QMenu*>(QStringLiteral("Play1"));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->actions().contains(play));
  // Chosen from the menu, it plays as PLAY does, and leaves the focus where it was.
  key("Button9", Qt::Key_Space);
  ASSERT_EQ(built(), BuiltResult::Length);
  play->trigger();
  EXPECT_EQ(built(), BuiltResult::PlayCopy);
  EXPECT_EQ(window->form().focusedControl(), "Button9");
}

// Esc on a menu of the bar, opened by its key or by the mouse, hands the keyboard back at
// once: the control that had the focus has it again, shows it, and Tab goes on from there.
TEST_F(KeyboardTest, OneEscOnAMenuGivesTheFocusBackToItsControl) {
  const auto byKey = [this] { QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier); };
  const auto byMouse = [this] {
    QMenuBar* bar = window->menuBar();
    auto* edit = window->findChild<QMenu*>(QStringLiteral("Edit1"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
  };
  for (const auto& open : {std::function<void()>(byKey), std::function<void()>(byMouse)}) {
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    key("Button6", Qt::Key_Shift);
    open();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The window's own focus (the offscreen platform leaves no window active after a menu).
    ASSERT_EQ(window->focusWidget(), widget("Button6")) << "the menu bar keeps the keyboard";
    EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus is not shown";
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), widget("H1")) << "Tab does nothing";
  }
}

TEST_F(KeyboardTest, ScrollBarKeysMoveTheThumbTheirWay) {
  struct Case {
    Qt::Key key;
    int small, large;  // steps the key moves by
  };
  const Case cases[] = {{Qt::Key_Right, 1, 0}, {Qt::Key_Down, 1, 0},     {Qt::Key_Left, -1, 0},
                        {Qt::Key_Up, -1, 0},   {Qt::Key_PageDown, 0, 1}, {Qt::Key_PageUp, 0, -1}};
  ScriptedPlatform platform;
  MainForm twin(platform, {});
  twin.start();
  for (const char* name : {"SBlong", "SBHensyu", "ScrollBar1", "SB1"}) {
    const Control& bar = window->form().controls()[name];
    for (const Case& c : cases) {
      for (const Qt::KeyboardModifiers pad : KeyPads) {
        window->form().scroll(name, 50);
        window->sync();
        key(name, c.key, pad);
        EXPECT_EQ(bar.position, 50 + c.small * bar.smallChange + c.large * bar.largeChange)
            << name << " key " << c.key << " keypad " << (pad != Qt::NoModifier);
        EXPECT_EQ(widget<QScrollBar>(name)->value(), bar.position) << name;
      }
    }
    // The ends, as the logic takes them (the period bar steps a decade there).
    for (const auto& [k, end] :
         {std::pair{Qt::Key_End, bar.max}, std::pair{Qt::Key_Home, bar.min}}) {
      window->form().scroll(name, 50);
      twin.scroll(name, 50);
      key(name, k);
      twin.scroll(name, end);
      EXPECT_EQ(bar.position, twin.controls()[name].position) << name << " key " << k;
      EXPECT_EQ(window->form().curveEditor().period(), twin.curveEditor().period()) << name;
    }
  }
}

TEST_F(KeyboardTest, UpDownArrowKeysStepAsTheirArrowsDo) {
  struct Case {
    const char* name;
    Qt::Key key;
    bool up;
  };
  const Case cases[] = {{"UpDown1", Qt::Key_Up, true},    {"UpDown1", Qt::Key_Down, false},
                        {"UpDown2", Qt::Key_Right, true}, {"UpDown2", Qt::Key_Left, false},
                        {"UpDown3", Qt::Key_Up, true},    {"UpDown3", Qt::Key_Down, false}};
  // The same steps on the logic alone, beside the window.
  ScriptedPlatform platform;
  MainForm twin(platform, {});
  twin.start();
  for (MainForm* form : {&window->form(), &twin}) form->click("Button8");  // a sine curve
  for (const Case& c : cases) {
    for (const Qt::KeyboardModifiers pad : KeyPads) {
      key(c.name, c.key, pad);
      twin.upDown(c.name, c.up);
      EXPECT_TRUE(window->form().curveEditor().curve().Points == twin.curveEditor().curve().Points)
          << c.name << " " << c.key << " keypad " << (pad != Qt::NoModifier);
      EXPECT_EQ(window->form().controls()[c.name].position, twin.controls()[c.name].position)
          << c.name;
    }
  }
}

TEST_F(KeyboardTest, TheEditWindowsKeysActAsTheirCursorKeys) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    CursorKey does;
  };
  const Case cases[] = {{Qt::Key_Right, Qt::NoModifier, CursorKey::Next},
                        {Qt::Key_Up, Qt::NoModifier, CursorKey::Raise},
                        {Qt::Key_Up, Qt::ShiftModifier, CursorKey::RaiseTen},
                        {Qt::Key_Right, Qt::NoModifier, CursorKey::Next},
                        {Qt::Key_Down, Qt::NoModifier, CursorKey::Lower},
                        {Qt::Key_Down, Qt::ShiftModifier, CursorKey::LowerTen},
                        {Qt::Key_Left, Qt::NoModifier, CursorKey::Previous},
                        {Qt::Key_End, Qt::NoModifier, CursorKey::Last},
                        {Qt::Key_PageUp, Qt::NoModifier, CursorKey::Top},
                        {Qt::Key_Home, Qt::NoModifier, CursorKey::First},
                        {Qt::Key_PageDown, Qt::NoModifier, CursorKey::Bottom}};
  ScriptedPlatform platform;
  MainForm twin(platform, {});
  twin.start();
  for (MainForm* form : {&window->form(), &twin}) form->click("Button8");  // a sine curve
  twin.focusChanged("Image2");
  const CurveEditor& editor = window->form().curveEditor();
  for (const Case& c : cases) {
    for (const Qt::KeyboardModifiers pad : KeyPads) {
      key("Image2", c.key, c.modifiers | pad);
      twin.key("Image2", c.does);
      EXPECT_TRUE(editor.curve().Points == twin.curveEditor().curve().Points)
          << "key " << c.key << " keypad " << (pad != Qt::NoModifier);
      EXPECT_EQ(editor.cursorPoint(), twin.curveEditor().cursorPoint())
          << "key " << c.key << " keypad " << (pad != Qt::NoModifier);
    }
  }
}

// Keys alone, on the real window: Tab to the overview, its marker keys, Tab on to Test and
// Space. The selection that Test takes is the one a twin of the logic takes after the mouse
// moves the same markers to the same columns.
TEST_F(KeyboardTest, TheMarkersMoveByKeysAsByTheSameDrags) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int dragTo;  // the column a drag goes to for the same move
  };
  const Case cases[] = {
      {Qt::Key_Right, Qt::ShiftModifier, 10},
      {Qt::Key_Right, Qt::ShiftModifier | Qt::KeypadModifier, 20},
      {Qt::Key_Right, Qt::NoModifier, 21},
      {Qt::Key_Right, Qt::KeypadModifier, 22},
      {Qt::Key_Left, Qt::ControlModifier, 415},
      {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 405},
      {Qt::Key_Right, Qt::ControlModifier, 406},
      {Qt::Key_Left, Qt::NoModifier, 21},
      {Qt::Key_Left, Qt::ShiftModifier, 11},
  };
  ScriptedPlatform platform;
  MainForm twin(platform, {});
  twin.start();
  widget("Button3")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), widget("Image1")) << "the overview comes after PLAY";
  twin.mouse("Image1", MouseAction::Down, 200, 50, MouseButton::Left);
  for (const Case& c : cases) {
    QTest::keyClick(widget("Image1"), c.key, c.modifiers);
    twin.mouse("Image1", MouseAction::Move, c.dragTo, 50, MouseButton::None);
    EXPECT_EQ(window->form().markers().leftColumn(), twin.markers().leftColumn()) << c.dragTo;
    EXPECT_EQ(window->form().markers().rightColumn(), twin.markers().rightColumn()) << c.dragTo;
  }
  twin.mouse("Image1", MouseAction::Up, 200, 50, MouseButton::Left);
  ASSERT_EQ(twin.markers().leftColumn(), 11);
  ASSERT_EQ(twin.markers().rightColumn(), 406);
  // On through the length group, the brightness and the overlay switch to Test.
  for (int i = 0; i < 6; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), widget("Button4"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  twin.click("Button4");
  ASSERT_EQ(built(), BuiltResult::CurveEdit);
  EXPECT_EQ(window->form().markers().selection().first, twin.markers().selection().first);
  EXPECT_EQ(window->form().markers().selection().last, twin.markers().selection().last);
  EXPECT_TRUE(window->form().document().built().bytes() == twin.document().built().bytes());
  // Home and End: the markers to their ends, each as a drag there.
  key("Image1", Qt::Key_Home);
  key("Image1", Qt::Key_End, Qt::KeypadModifier);
  EXPECT_EQ(window->form().markers().leftColumn(), 0);
  EXPECT_EQ(window->form().markers().rightColumn(), 416);
  EXPECT_EQ(built(), BuiltResult::None) << "stale, as after a drag";
}

TEST_F(KeyboardTest, TheOverlaySwitchTakesTheFocusAndSpace) {
  widget("ScrollBar1")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), widget("SpeedButton1"));
  QTest::keyClick(widget("SpeedButton1"), Qt::Key_Space);
  EXPECT_TRUE(window->form().curveEditor().overlayOn());
  EXPECT_TRUE(widget<QAbstractButton>("SpeedButton1")->isChecked());
  QTest::keyClick(widget("SpeedButton1"), Qt::Key_Return);
  EXPECT_FALSE(window->form().curveEditor().overlayOn());
  // A click leaves the focus where it was, as it always has.
  widget("Button9")->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(widget("SpeedButton1"), Qt::LeftButton);
  EXPECT_TRUE(window->form().curveEditor().overlayOn());
  EXPECT_TRUE(widget("Button9")->hasFocus());
}

TEST_F(KeyboardTest, EveryControlThatTakesTheFocusShowsIt) {
  // Focus moved with the keyboard, as a user does with Tab.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  // The mixing mode shows its panel in place of the volume bar.
  for (const char* mode : {"H1", "H6"}) {
    key(mode, Qt::Key_Space);
    for (const Control& c : window->form().controls().all()) {
      QWidget* w = window->control(c.name);
      if (w->focusPolicy() == Qt::NoFocus || !w->isVisible()) continue;
      widget(c.name == "Button7" ? "Button9" : "Button7")->setFocus(Qt::TabFocusReason);
      const QImage without = w->grab().toImage();
      w->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(w->hasFocus()) << c.name;
      EXPECT_NE(w->grab().toImage(), without) << mode << " " << c.name;
    }
  }
}

}  // namespace
}  // namespace marivel::testing
