// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include "gui/Widgets.h"
#include "gui/WindowFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using WindowDrawingTest = WindowFixture;

// What the widget shows, pixel for pixel, against the logic's picture.
void expectShows(QWidget* widget, const RgbImage& picture) {
  // grab() renders the widget itself, child widgets included, so this compares what is painted
  // rather than what the logic believes. A failed size check leaves only this helper; the calling
  // test goes on.
  const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(picture.width(), picture.height()));
  // Mismatches are counted, not asserted one by one, so a wrong picture gives one failure with the
  // number of pixels instead of thousands of messages.
  int differing = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      differing += (shown.pixel(x, y) | 0xFF000000u) != picture.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// The overview shows the logic's picture, with the selected columns shaded over it by the
// window and the markers' lines over the shade.
TEST_F(WindowDrawingTest, TheOverviewOnScreenIsThePictureOfTheLogicWithTheSelectionShaded) {
  QTest::mouseClick(widget("Button8"), Qt::LeftButton);  // a sine curve
  QTest::mouseClick(widget("Button5"), Qt::LeftButton);  // applied as a waveform
  ASSERT_FALSE(window->form().document().saved());
  MainForm& form = window->form();
  // One drag places both markers: the checks below find the right one at 300 and the left one at
  // 100, so the press does not bind a single marker for the whole drag. These calls go straight to
  // the logic, past the widgets, hence the sync() before anything is grabbed.
  form.mouse("Image1", MouseAction::Down, 300, 50, MouseButton::Left);
  for (int x : {300, 100}) form.mouse("Image1", MouseAction::Move, x, 50, {});
  form.mouse("Image1", MouseAction::Up, 100, 50, MouseButton::Left);
  window->sync();
  ASSERT_EQ(form.markers().leftColumn(), 100);
  ASSERT_EQ(form.markers().rightColumn(), 300);
  const RgbImage& picture = form.overview().picture();
  // The inner QImage only wraps the picture's buffer, with width * 4 bytes to a row; copy() gives
  // shaded its own pixels, and the unshaded picture stays available for the comparisons below.
  QImage shaded = QImage(reinterpret_cast<const uchar*>(picture.pixels()), picture.width(),
                         picture.height(), picture.width() * 4, QImage::Format_RGB32)
                      .copy();
  // Both marker columns belong to the selection: 100 to 300 inclusive is 201 columns. The
  // temporary painter ends with the statement, before the image is read.
  QPainter(&shaded).fillRect(100, 0, 201, picture.height(), selectionShade());
  const QImage shown = widget("Image1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), shaded.size());
  // Two separate counts: differing is against the expected shaded image, changed is against the
  // logic's unshaded picture. The second would catch a shade that leaves some selected pixels as
  // they were.
  int differing = 0, changed = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      differing += shown.pixel(x, y) != shaded.pixel(x, y);
      const bool inside = x >= 100 && x <= 300;
      changed += inside && (shown.pixel(x, y) | 0xFF000000u) != picture.pixel(x, y);
      if (!inside) {
        ASSERT_EQ(shown.pixel(x, y) | 0xFF000000u, picture.pixel(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(changed, 201 * picture.height()) << "every selected pixel shaded";
  // The markers' lines stand over the shade.
  const QImage panel = widget("Panel2")->grab().toImage();
  // The panel is grabbed here because the picture of Image1 alone holds the plain shade at columns
  // 100 and 300, without the lines. The left marker shows the light palette colour, the right one
  // the dark.
  EXPECT_EQ(panel.pixel(100, 50), widget("Bevel1")->palette().color(QPalette::Light).rgb());
  EXPECT_EQ(panel.pixel(300, 50), widget("Bevel2")->palette().color(QPalette::Dark).rgb());
  expectShows(widget("Image2"), form.curveEditor().picture());
}

TEST_F(WindowDrawingTest, DraggingOverTheOverviewMovesTheNearerMarker) {
  QWidget* image = widget("Image1");
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(300, 50));
  // The pointer jumps from 300 to 100 with no move between. In a fresh window the markers stand at
  // the two ends of the waveform, so 300 is nearer the right one, yet the left one moves: the
  // column of the move decides.
  QTest::mouseMove(image, QPoint(100, 50));
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(100, 50));
  EXPECT_EQ(window->form().controls()["Bevel1"].left, 100);
  EXPECT_EQ(widget("Bevel1")->x(), 100) << "the marker widget follows";
  EXPECT_FALSE(window->form().dragging());
}

TEST_F(WindowDrawingTest, DrawingFollowsTheMouseAlsoWithoutAButtonHeld) {
  QWidget* image = widget("Image2");
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(0, 49));
  EXPECT_TRUE(window->form().dragging());
  EXPECT_TRUE(widget("Button4")->hasFocus()) << "a press moves the focus to the Test button";
  // The release happened elsewhere: moves over the edit window still draw.
  QMouseEvent move(QEvent::MouseMove, QPointF(128, 9), QPointF(128, 9), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  // Sent directly to the widget, the hand-made event keeps its empty button state, and it is
  // handled before sendEvent returns.
  QApplication::sendEvent(image, &move);
  // The point is 128 * 40 / 255 = 20 in whole numbers, and the value counts up from the bottom
  // row: 99 - 9 = 90.
  EXPECT_EQ(window->form().curveEditor().curve().Points[20], 90);  // column 128 of 40 points, row 9
  expectShows(image, window->form().curveEditor().picture());
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(128, 9));
  EXPECT_FALSE(window->form().dragging());
}

// Mouse events through the window, which finds the widget under the pointer as for a user.
class WindowMouseTest : public WindowFixture {
 protected:
  // Positions are given in the named widget's own coordinates and translated to the window's,
  // since the events below are sent to the window's handle.
  QPoint at(const char* name, QPoint local) const {
    return widget(name)->mapTo(window.get(), local);
  }
  void press(const char* name, QPoint local) {
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at(name, local));
  }
  void release(const char* name, QPoint local) {
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at(name, local));
  }
  // A move with no button held.
  void hover(const char* name, QPoint local) {
    QTest::mouseMove(window->windowHandle(), at(name, local));
  }
};

TEST_F(WindowMouseTest, EveryPressInsideTheEditWindowStartsAStroke) {
  // The left columns at the centre line lie under the box of a label that shows nothing in a
  // fresh window.
  for (int x : {0, 1, 128}) {
    press("Image2", QPoint(x, 50));
    EXPECT_TRUE(window->form().dragging()) << x;
    hover("Image2", QPoint(x, 0));
    // Columns 0 and 1 both fall on point 0, column 128 on point 20; the top row, 0, gives the
    // highest value, 99.
    EXPECT_EQ(window->form().curveEditor().curve().Points[x * 40 / 255], 99) << x;
    release("Image2", QPoint(x, 0));
    EXPECT_FALSE(window->form().dragging()) << x;
  }
}

TEST_F(WindowMouseTest, AClickOnTheMixingFilePanelStartsNoDrag) {
  QTest::mouseClick(widget("H6"), Qt::LeftButton);
  ASSERT_TRUE(widget("Panel3")->isVisible());
  // The dialog opened by the click is cancelled.
  bool cancelled = false;
  // The modal dialog runs its own event loop inside the click, so the test's next line is not
  // reached until it closes. Only something already running, such as this timer, can cancel it; it
  // must be started before the press.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      cancelled = true;
      dialog->reject();
    }
  });
  poll.start(20);
  press("Panel3", QPoint(20, 8));
  release("Panel3", QPoint(20, 8));
  ASSERT_TRUE(cancelled);
  EXPECT_FALSE(window->form().dragging());
  // Taken as a copy, to hold the points from before the hovering while the editor's curve stays
  // live.
  const EditCurve before = window->form().curveEditor().curve();
  hover("Image2", QPoint(100, 10));
  hover("Image2", QPoint(120, 20));
  EXPECT_TRUE(before.Points == window->form().curveEditor().curve().Points)
      << "hovering draws nothing";
}

TEST_F(WindowFixture, TheOpenDialogAddsTheDefaultExtensionToATypedName) {
  const std::string path = dir.file("take.wav");
  const std::vector<std::uint8_t> samples(2205, 200);
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, samples.data(), 2205).ok);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    // Stopped before any typing, so that a further timeout cannot enter this handler again while
    // it works on the dialog.
    poll.stop();
    // The bare name typed below is looked up in the dialog's current directory, which therefore
    // has to be the one holding take.wav.
    dialog->setDirectory(QString::fromStdString(dir.dir()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("take"));
    QTest::keyClick(name, Qt::Key_Return);
    // If the name was not taken the dialog is still open, and with the timer stopped nothing else
    // would close it; trigger() would then never return.
    if (dialog->isVisible()) dialog->reject();
  });
  poll.start(20);
  window->menuAction("Open1")->trigger();
  EXPECT_EQ(window->windowTitle().toStdString(), "Marivel " + path);
}

TEST_F(WindowDrawingTest, AFileDroppedOnTheWindowIsOpened) {
  const std::string path = dir.file("drop me.wav");
  const std::vector<std::uint8_t> samples(2205, 200);
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, samples.data(), 2205).ok);
  QMimeData data;
  // The events keep only a pointer to data, so it has to outlive both the enter and the drop. The
  // space in the file name also has to survive the way through the URL.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // As a file manager does: the drag enters the window, then the files are let go.
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  // sendEvent would deliver the drop regardless, whereas a real drag drops only where the enter
  // was accepted; hence the separate check.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  EXPECT_EQ(window->form().document().current().sampleCount(), 2205);
  EXPECT_EQ(window->windowTitle().toStdString(), "Marivel " + path);
}

// A file manager sends a name that is no UTF-8 percent-encoded byte for byte.
TEST_F(WindowDrawingTest, AFileDroppedFromADirectoryWhoseNameIsNoUtf8IsOpened) {
  // The bytes 0xff and 0xfe occur nowhere in UTF-8. A QString made from this name would lose them
  // to replacement characters, so the path stays a std::string throughout.
  const std::string odd = dir.file("\xff\xfe\x80");
  ASSERT_EQ(::mkdir(odd.c_str(), 0700), 0);
  const std::string path = odd + "/drop.wav";
  const std::vector<std::uint8_t> samples(1500, 200);
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, samples.data(), 1500).ok);
  QMimeData data;
  // Each odd byte becomes an escape, 0xff for instance %FF, while the slashes are exempted so that
  // they still separate directories in the URL.
  data.setUrls(
      {QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"))});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  EXPECT_EQ(window->form().document().current().sampleCount(), 1500);
  // Compared as bytes with the path written above: a name altered on its way through a QString
  // would differ here.
  EXPECT_EQ(window->form().documents().documentPath(), path);
}

}  // namespace
}  // namespace marivel::testing
