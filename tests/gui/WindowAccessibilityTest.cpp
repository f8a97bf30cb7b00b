// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The window as a screen reader sees it, through Qt's accessibility interfaces.
#include <QAbstractButton>
#include <QAccessible>
#include <QToolButton>

#include "gui/WindowFixture.h"

namespace marivel::testing {
namespace {

using WindowAccessibility = WindowFixture;

QAccessibleInterface* accessibleOf(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

TEST_F(WindowAccessibility, EveryControlHasANameInEveryMode) {
  for (const char* mode : {"H1", "H2", "H3", "H4", "H5", "H6"}) {
    QTest::mouseClick(widget(mode), Qt::LeftButton);
    for (const Control& c : window->form().controls().all()) {
      QAccessibleInterface* accessible = accessibleOf(window->control(c.name));
      ASSERT_NE(accessible, nullptr) << c.name;
      EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << mode << " " << c.name;
    }
  }
  EXPECT_EQ(accessibleOf(widget("UpDown2"))->text(QAccessible::Name),
            QString::fromUtf8("曲線を左右にずらす"));
  EXPECT_EQ(accessibleOf(widget("Button4"))->text(QAccessible::Description),
            QString::fromUtf8("この編集内容を試す"));
}

// Every button of the window, the arrows of the up-downs among them, has a name.
TEST_F(WindowAccessibility, EveryButtonHasAName) {
  QStringList arrows;
  for (QAbstractButton* button : window->clientArea()->findChildren<QAbstractButton*>()) {
    QAccessibleInterface* accessible = accessibleOf(button);
    ASSERT_NE(accessible, nullptr);
    const QString name = accessible->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << button->parentWidget()->objectName().toStdString();
    if (button->parentWidget()->objectName().startsWith(QStringLiteral("UpDown"))) arrows << name;
  }
  ASSERT_EQ(arrows.size(), 6);
  arrows.removeDuplicates();
  EXPECT_EQ(arrows.size(), 6) << "two arrows with one name";
  // The upper arrow of UpDown1 raises the curve.
  auto* upper = widget("UpDown1")->findChildren<QToolButton*>().value(0);
  ASSERT_NE(upper, nullptr);
  ASSERT_EQ(upper->arrowType(), Qt::UpArrow);
  EXPECT_EQ(accessibleOf(upper)->text(QAccessible::Name), QString::fromUtf8("曲線を上げる"));
}

// The mode and rate buttons are radio buttons to a screen reader, checked as the logic has
// them; its toggle action is a click. The 16-bit box stays a check box.
TEST_F(WindowAccessibility, RadioButtonsAreReadAsRadioButtons) {
  for (const char* name : {"H1", "H2", "H3", "H4", "H5", "H6", "s1", "s2", "s4"}) {
    QAccessibleInterface* accessible = accessibleOf(widget(name));
    ASSERT_NE(accessible, nullptr) << name;
    EXPECT_EQ(accessible->role(), QAccessible::RadioButton) << name;
    EXPECT_TRUE(accessible->state().checkable) << name;
    EXPECT_EQ(bool(accessible->state().checked), window->form().controls()[name].checked) << name;
  }
  EXPECT_EQ(accessibleOf(widget("bit"))->role(), QAccessible::CheckBox);
  QAccessibleActionInterface* actions = accessibleOf(widget("H3"))->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  for (int twice = 0; twice < 2; ++twice) {
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(window->form().controls()["H3"].checked) << "a checked radio button stays so";
    EXPECT_FALSE(window->form().controls()["H1"].checked);
    EXPECT_TRUE(accessibleOf(widget("H3"))->state().checked);
  }
}

TEST_F(WindowAccessibility, EditWindowValueFollowsTheKeys) {
  QWidget* editWindow = widget("Image2");
  QAccessibleInterface* accessible = accessibleOf(editWindow);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Slider);
  QAccessibleValueInterface* value = accessible->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->maximumValue().toInt(), 99);
  EXPECT_EQ(value->currentValue().toInt(), 50);
  editWindow->setFocus();
  QTest::keyClick(editWindow, Qt::Key_Right);
  QTest::keyClick(editWindow, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(editWindow, Qt::Key_Up);
  EXPECT_EQ(value->currentValue().toInt(), 61);
  EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromUtf8("点 2/40: 61"));
  EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromUtf8("点 2/40: 61"));
  // Set by assistive technology, the point changes as by the keys.
  value->setCurrentValue(7);
  EXPECT_EQ(window->form().curveEditor().curve().Points[1], 7);
}

TEST_F(WindowAccessibility, OverviewTellsTheSelectionInSeconds) {
  QAccessibleInterface* accessible = accessibleOf(widget("Image1"));
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->valueInterface(), nullptr);
  EXPECT_DOUBLE_EQ(accessible->valueInterface()->currentValue().toDouble(), 1.0);
  EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromUtf8("0.000秒 – 1.000秒"));
  EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("全体の波形"));
  // A drag to column 300 takes the nearer, right marker there: sample 300 * 11024 / 416 + 1.
  QWidget* overview = widget("Image1");
  QTest::mousePress(overview, Qt::LeftButton, {}, QPoint(350, 50));
  QTest::mouseMove(overview, QPoint(300, 50));
  QTest::mouseRelease(overview, Qt::LeftButton, {}, QPoint(300, 50));
  EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromUtf8("0.000秒 – 0.721秒"));
}

}  // namespace
}  // namespace marivel::testing
