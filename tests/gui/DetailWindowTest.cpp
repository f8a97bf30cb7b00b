// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "gui/DetailWindow.h"
#include "gui/WindowFixture.h"

namespace marivel::testing {
namespace {

// Checks the detail window together with its logic: DetailWindow is the widget, DetailView the
// part that the form owns. Each test opens the window through the menu, acts on it by button, key,
// mouse or resize, and compares the widgets with what view() or the form reports. open() waits
// until the window is exposed, so the picture's size is read only after that. The helpers look
// their objects up anew on each call, so they still work after a test has replaced the main
// window.
class DetailWindowTest : public WindowFixture {
 protected:
  DetailWindow* detail() const { return window->detailWindow(); }
  void open() {
    window->menuAction("DetailView1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail()));
  }
  DetailView& view() { return window->form().detail(); }
};

TEST_F(DetailWindowTest, TheViewMenuOpensItAndItsCloseButtonUnchecksIt) {
  // The window exists from the start, only hidden, so detail() can be used before open().
  EXPECT_FALSE(detail()->isVisible());
  open();
  EXPECT_TRUE(window->menuAction("DetailView1")->isChecked());
  detail()->close();
  EXPECT_FALSE(detail()->isVisible());
  EXPECT_FALSE(view().shown());
  EXPECT_FALSE(window->menuAction("DetailView1")->isChecked());
}

// The logic draws for the picture's size in the screen's pixels, and the window follows an
// Apply at once.
TEST_F(DetailWindowTest, ShowsTheCurrentSoundAtTheSizeOfItsPicture) {
  open();
  QWidget* picture = detail()->view();
  const double scale = picture->devicePixelRatioF();
  // At a scale of 1.5, for example, a picture 400 wide is drawn 600 pixels wide.
  EXPECT_EQ(view().width(), int(picture->width() * scale));
  EXPECT_EQ(view().height(), int(picture->height() * scale));
  detail()->resize(detail()->width() + 100, detail()->height() + 50);
  // Lets the resize reach the picture and the logic before the sizes are compared.
  QTest::qWait(20);
  EXPECT_EQ(view().picture().width(), int(picture->width() * scale));
  QTest::mouseClick(widget("Button8"), Qt::LeftButton);  // a sine curve
  QTest::mouseClick(widget("Button5"), Qt::LeftButton);  // applied as a waveform
  EXPECT_EQ(view().summary().sample(5), window->form().document().current().bytes()->at(5));
  EXPECT_EQ(detail()->findChild<QLabel*>("DetailShown")->text().toStdString(),
            view().accessibleValue().text);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), view().accessibleValue().text);
  // The buttons and the keys zoom; the list chooses the sonogram.
  detail()->findChild<QPushButton*>("DetailZoomIn")->click();
  // Half of 11025 is 5512.5, rounded up.
  EXPECT_EQ(view().span().count, 5513);
  picture->setFocus();
  QTest::keyClick(picture, Qt::Key_Minus);
  // Twice 5513 would be 11026, more than the sound holds, yet the span comes back to exactly
  // 11025.
  EXPECT_EQ(view().span().count, 11025);
  auto* mode = detail()->findChild<QComboBox*>("DetailMode");
  mode->setCurrentIndex(1);
  // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
  // signal is sent by hand.
  emit mode->activated(1);
  EXPECT_EQ(view().mode(), DetailView::Mode::Sonogram);
  EXPECT_TRUE(detail()->findChild<QComboBox*>("DetailFftSize")->isEnabled());
}

TEST_F(DetailWindowTest, APressMovesAMarkerAndTellsWhenItCannotGoFiner) {
  open();
  QWidget* picture = detail()->view();
  // Halved six times, 11025 samples come down to about 172. Many pixels then share one overview
  // column, so the marker cannot land exactly where the press was.
  for (int i = 0; i < 6; ++i) detail()->findChild<QPushButton*>("DetailZoomIn")->click();
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(picture->width() / 3, 20));
  // The width is divided by 3 as an integer before scaling, just as in the click, so both mean the
  // same pixel.
  const int column =
      view().overviewColumnAt(int(picture->width() / 3 * picture->devicePixelRatioF()));
  EXPECT_EQ(window->form().markers().leftColumn(), column);
  EXPECT_EQ(widget("Bevel1")->x(), column) << "the overview's marker follows";
  EXPECT_FALSE(window->form().dragging());
  const auto* notice = detail()->findChild<QLabel*>("DetailNotice");
  EXPECT_EQ(notice->text().toStdString(), view().notice());
}

TEST_F(DetailWindowTest, KeepsItsPlaceAndSizeForTheNextRun) {
  open();
  detail()->setGeometry(150, 160, 700, 300);
  QTest::qWait(20);
  // Read back rather than taken from the numbers above, since the window system may adjust them.
  const QRect kept = detail()->geometry();
  detail()->close();
  // Without this, the assignment below would build the new window before destroying the old one,
  // and the new one might miss what the old one stores.
  window.reset();
  window = std::make_unique<MainWindow>(std::vector<std::string>{});
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  open();
  EXPECT_EQ(detail()->geometry(), kept);
}

}  // namespace
}  // namespace marivel::testing
