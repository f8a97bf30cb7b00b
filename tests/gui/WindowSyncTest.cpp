// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The widgets show the logic's state: what is visible, captions, sizes, steps, the pointer.
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "WindowFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// Gives the tests one question about visibility on top of the fixture's window and its controls
// looked up by name.
class WindowSyncTest : public WindowFixture {
 protected:
  bool shown(const char* name) const {
    // Asks whether the control would show if its parent did, so a hidden ancestor further up does
    // not turn the answer to false.
    QWidget* w = window->control(name);
    return w->isVisibleTo(w->parentWidget());
  }
};

TEST_F(WindowSyncTest, AModeShowsItsVolumeBarOrItsMixingPanel) {
  struct Case {
    const char* mode;
    bool volume, mixing;
  };
  // The order matters: H6 shows the panel, and H1 after it then checks that the panel goes away
  // again as the volume bar appears.
  for (const Case c :
       {Case{"H2", false, false}, Case{"H6", false, true}, Case{"H1", true, false}}) {
    widget<QRadioButton>(c.mode)->click();
    EXPECT_EQ(shown("SB1"), c.volume) << c.mode;
    EXPECT_EQ(shown("Label10"), c.volume) << c.mode;
    EXPECT_EQ(shown("Panel3"), c.mixing) << c.mode;
    EXPECT_TRUE(widget<QRadioButton>(c.mode)->isChecked()) << c.mode;
  }
}

TEST_F(WindowSyncTest, TheMixingPanelShowsTheChosenFilesName) {
  const std::vector<std::uint8_t> samples(100, 128);
  const std::string path = dir.file("mix.wav");
  writeFile(path, encodeWave(NewSoundFormat, samples.data(), 100));
  widget<QRadioButton>("H6")->click();
  // Set up before the click that opens the dialog, because the checks follow straight after that
  // click. The handler uses path by reference, so path must outlive it.
  onNext<QFileDialog>([&](QFileDialog* dialog) {
    // The path typed into the file name field, as a user does.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (field == nullptr) {
      ADD_FAILURE() << "no file name field";
      // A dialog left open would keep the click below waiting, so it is closed even when the test
      // has already failed.
      QMetaObject::invokeMethod(dialog, "reject");
      return;
    }
    field->setText(QString::fromStdString(path));
    // Called by name because QFileDialog's own accept() is protected.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QTest::mouseClick(widget("Panel3"), Qt::LeftButton);
  // The logic keeps the full path, while the panel's label shows the file's name alone.
  EXPECT_EQ(window->form().editModes().mixFile(), path);
  const QLabel* caption = widget("Panel3")->findChild<QLabel*>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("mix.wav"));
}

TEST_F(WindowSyncTest, ALabelTakesTheWidthOfItsText) {
  for (const int position : {1, 25, 100}) {
    widget<QScrollBar>("SBlong")->setValue(position);
    QLabel* label = widget<QLabel>("Label9");
    EXPECT_EQ(label->text().toStdString(), window->form().controls()["Label9"].caption);
    // The hint follows the present text, so a width left over from an earlier position fails here.
    EXPECT_EQ(label->width(), label->sizeHint().width()) << position;
    // One row taller than designed: the text is written a row lower (see ControlWidgets).
    EXPECT_EQ(label->height(), window->form().controls()["Label9"].height + 1) << position;
    EXPECT_EQ(label->pos(), QPoint(97, 16)) << "it grows from its left, top corner";
  }
}

TEST_F(WindowSyncTest, ScrollBarsStepAsDesigned) {
  for (const char* name : {"SBlong", "SB1", "SBHensyu", "ScrollBar1"}) {
    // The expected numbers come from the logic's control and not from literals: this checks that
    // they reach the widget, not what they are.
    const Control& c = window->form().controls()[name];
    const QScrollBar* bar = widget<QScrollBar>(name);
    EXPECT_EQ(bar->minimum(), c.min) << name;
    EXPECT_EQ(bar->maximum(), c.max) << name;
    EXPECT_EQ(bar->singleStep(), c.smallChange) << name;
    EXPECT_EQ(bar->pageStep(), c.largeChange) << name;
    EXPECT_EQ(bar->orientation(), c.vertical ? Qt::Vertical : Qt::Horizontal) << name;
  }
}

TEST_F(WindowSyncTest, ADecadeStepPutsThePointerOnTheThumbAndTheBarBackInside) {
  QScrollBar* bar = widget<QScrollBar>("SBHensyu");
  // QCursor::pos() is in screen coordinates, so the expected points are counted from the corner of
  // the window's frame.
  const QPoint frame = window->frameGeometry().topLeft();
  // The group at (8, 132), the bar at (56, 160), 97 x 17.
  struct Case {
    int set, after, x;
  };
  // Setting 100 must leave 10 with the pointer at x = 98, and setting 1 must leave 90 with it at x
  // = 135. The bar spans x = 64 to 161 by the same count, without the 4. In both cases y is 132 +
  // 160 + 8 + 31 = 331, as 17 / 2 drops its half.
  for (const Case c : {Case{100, 10, 8 + 56 + 4 + 30}, Case{1, 90, 8 + 56 + 97 + 4 - 30}}) {
    bar->setValue(c.set);
    EXPECT_EQ(bar->value(), c.after) << c.set;
    EXPECT_EQ(QCursor::pos(), frame + QPoint(c.x, 132 + 160 + 17 / 2 + 31)) << c.set;
  }
}

}  // namespace
}  // namespace marivel::testing
