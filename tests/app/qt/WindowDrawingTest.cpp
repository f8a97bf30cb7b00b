// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/qt/WindowFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using WindowDrawingTest = WindowFixture;

// What the widget shows, pixel for pixel, against the logic's picture.
void expectShows(QWidget* widget, const RgbImage& picture) {
  const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // A failed size check returns from this helper only, so no pixel outside either picture is read
  // below, while the calling test goes on.
  ASSERT_EQ(shown.size(), QSize(picture.width(), picture.height()));
  int differing = 0;
  // The shown pixel gets its top byte filled in before comparing, so the logic's picture must hold
  // opaque 0xFF pixels to count as equal.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      differing += (shown.pixel(x, y) | 0xFF000000u) != picture.pixel(x, y);
  // Counting first gives one failure with the number of wrong pixels instead of one message per
  // pixel.
  EXPECT_EQ(differing, 0);
}

TEST_F(WindowDrawingTest, TheOverviewOnScreenIsThePictureOfTheLogic) {
  QTest::mouseClick(widget("Button8"), Qt::LeftButton);  // a sine curve
  QTest::mouseClick(widget("Button5"), Qt::LeftButton);  // applied as a waveform
  // An unsaved document shows that the clicks took effect; two untouched pictures could agree
  // without proving much.
  ASSERT_FALSE(window->form().document().saved());
  expectShows(widget("Image1"), window->form().overview().picture());
  expectShows(widget("Image2"), window->form().curveEditor().picture());
}

TEST_F(WindowDrawingTest, DraggingOverTheOverviewMovesTheNearerMarker) {
  QWidget* image = widget("Image1");
  // Press and release are at different columns, so a marker at 100 must have followed the mouse
  // and not stayed where the press was.
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(300, 50));
  QTest::mouseMove(image, QPoint(100, 50));
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(100, 50));
  // The form's own record of the control and the real widget are checked apart, since the first
  // can change without the second being moved.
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
  // Sent directly, the event is handled before the call returns and carries no pressed button.
  QApplication::sendEvent(image, &move);
  EXPECT_EQ(window->form().curveEditor().curve().Points[20], 90);  // column 128 of 40 points, row 9
  expectShows(image, window->form().curveEditor().picture());
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(128, 9));
  EXPECT_FALSE(window->form().dragging());
}

TEST_F(WindowDrawingTest, AFileDroppedOnTheWindowIsOpened) {
  // The space tests the way back from URL to path: an encoded name would hold %20 and match
  // neither the file nor the title.
  const std::string path = dir.file("drop me.wav");
  const std::vector<std::uint8_t> samples(2205, 200);
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, samples.data(), 2205).ok);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  // As a file manager does: the drag enters the window, then the files are let go.
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  // Events sent by hand reach the window whatever it answered, so the test itself must insist that
  // the drag was accepted.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  EXPECT_EQ(window->form().document().current().sampleCount, 2205);
  EXPECT_EQ(window->windowTitle().toStdString(), "Marivel " + path);
}

}  // namespace
}  // namespace marivel::testing
