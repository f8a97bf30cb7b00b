// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Run once for each style and scale (see CMakeLists.txt): what fits at one may not at another.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <vector>

#include "audioio/ExportFormats.h"
#include "gui/ExportDialog.h"
#include "gui/HelpViewer.h"
#include "gui/ToneDialog.h"
#include "gui/Widgets.h"
#include "gui/WindowFixture.h"
#include "text/UiText.h"

namespace marivel::testing {
namespace {

// Answers the next file dialog with a path typed into its name field, once the dialog has
// listed the folder (listing it selects the dialog's initial file again).
void answerNextFileDialog(const QString& path) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, path] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      auto* model = dialog->findChild<QFileSystemModel*>();
      auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (model == nullptr || field == nullptr) return;
      if (model->rowCount(model->index(dialog->directory().absolutePath())) == 0) return;
      // Typed, and still there a moment later.
      if (field->text() != path) return field->setText(path);
      QMetaObject::invokeMethod(dialog, "accept");
      timer->stop();
      timer->deleteLater();
      return;
    }
  });
  timer->start(10);
}

// A mono 8-bit PCM WAV file of a few samples of silence.
std::vector<std::uint8_t> smallWave() {
  constexpr std::uint32_t samples = 8, rate = 11025;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + samples);
  const auto text = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
  const auto number = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(std::uint8_t(value >> (8 * i)));
  };
  text("RIFF");
  number(36 + samples, 4);
  text("WAVE");
  text("fmt ");
  number(16, 4);
  number(1, 2);  // PCM
  number(1, 2);  // mono
  number(rate, 4);
  number(rate, 4);
  number(1, 2);
  number(8, 2);
  text("data");
  number(samples, 4);
  bytes.insert(bytes.end(), samples, 128);
  return bytes;
}

// Where the widget writes its text and the room it has for it, in its own coordinates.
struct TextRoom {
  QString text;
  QRect room;
};

TextRoom textRoomOf(QWidget* w) {
  if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    return {radio->text(),
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)};
  }
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    QStyleOptionButton option;
    option.initFrom(box);
    return {box->text(), box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box)};
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::None;
    return {button->text(),
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button)};
  }
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
    QWidget* field = spin->findChild<QWidget*>(QStringLiteral("qt_spinbox_lineedit"));
    return {spin->text(), field != nullptr ? field->geometry() : QRect()};
  }
  return {};
}

std::string describe(const QRectF& r) {
  return " (" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// Where a widget's letters are drawn, in its parent's coordinates (empty for no text).
QRectF inkOf(QWidget* w) {
  const QImage picture = w->grab().toImage();
  const QColor background = w->palette().color(QPalette::Window);
  int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y) != background) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  const double scale = picture.devicePixelRatio();
  return QRectF(left / scale, top / scale, (right + 1 - left) / scale, (bottom + 1 - top) / scale)
      .translated(w->pos());
}

// What a widget paints over, in its parent's coordinates: a radio button or check box only
// its indicator and the box of its text, a label only its letters, anything else all of it.
QRectF paintedAreaOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return inkOf(label);
  auto* button = qobject_cast<QAbstractButton*>(w);
  const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
  if (button == nullptr || !(radio || qobject_cast<QCheckBox*>(w))) return QRectF(w->geometry());
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect indicator = w->style()->subElementRect(
      radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, w);
  const QRect focus = w->style()->subElementRect(
      radio ? QStyle::SE_RadioButtonFocusRect : QStyle::SE_CheckBoxFocusRect, &option, w);
  return QRectF(indicator.united(focus).translated(w->pos()));
}

// The inside of a container: within its frame, below a group box's title.
QRect insideOf(QWidget* container) {
  if (auto* group = dynamic_cast<GroupBox*>(container))
    return container->rect().adjusted(2, group->titleRect().height() / 2 + 2, -2, -2);
  if (auto* frame = qobject_cast<QFrame*>(container)) return frame->contentsRect();
  return container->rect();
}

// The free pixels a label's letters keep from every other control: letters that touch a
// button's frame read as one word with its caption ("10.00000秒テスト").
constexpr double clearance = 1;

class TextFitTest : public WindowFixture {
 protected:
  // Every visible text of the window lies whole inside its control's room, and a label's
  // letters keep clear of every other visible control.
  void expectEveryTextFits(const std::string& when) {
    SCOPED_TRACE(when);
    for (const Control& c : window->form().controls().all()) {
      QWidget* w = window->control(c.name);
      if (!w->isVisible()) continue;
      SCOPED_TRACE(c.name);
      const QFontMetrics metrics(w->font());
      if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty()) continue;
        const int width = metrics.horizontalAdvance(label->text());
        EXPECT_GE(label->width(), width) << "cut: " << label->text().toStdString();
        EXPECT_GE(label->contentsRect().height(), metrics.height()) << label->text().toStdString();
        const QRect box(label->pos() + label->contentsRect().topLeft(),
                        QSize(width, metrics.height()));
        EXPECT_TRUE(insideOf(label->parentWidget()).contains(box))
            << label->text().toStdString() << " runs out of its container";
        const QRectF ink = inkOf(label);
        EXPECT_FALSE(ink.isEmpty()) << label->text().toStdString();
        for (QObject* object : label->parentWidget()->children()) {
          auto* other = qobject_cast<QWidget*>(object);
          if (other == nullptr || other == label || !other->isVisible()) continue;
          const QRectF around = ink.adjusted(-clearance, -clearance, clearance, clearance);
          EXPECT_FALSE(around.intersects(paintedAreaOf(other)))
              << label->text().toStdString() << " runs into " << other->objectName().toStdString()
              << describe(ink) << describe(paintedAreaOf(other));
        }
        continue;
      }
      if (auto* group = dynamic_cast<GroupBox*>(w)) {
        EXPECT_LE(group->titleRect().right(), group->width() - 3) << "title cut at the frame";
        EXPECT_GE(group->titleRect().left(), 2);
        continue;
      }
      const TextRoom room = textRoomOf(w);
      if (room.text.isEmpty()) continue;
      EXPECT_LE(metrics.horizontalAdvance(room.text), room.room.width())
          << room.text.toStdString() << " in " << room.room.width();
      EXPECT_LE(metrics.height(), room.room.height()) << room.text.toStdString();
      EXPECT_TRUE(w->rect().contains(room.room)) << room.text.toStdString();
    }
  }

  void click(const char* name) { QTest::mouseClick(widget(name), Qt::LeftButton); }
};

TEST_F(TextFitTest, EveryTextFitsItsControlWithTheLongestValues) {
  expectEveryTextFits("at start");
  // The longest captions the window shows: ten seconds at 44 kHz, 16 bit (882000 bytes),
  // the period fitted to all of it, a length with a decimal.
  widget<QScrollBar>("SBlong")->setValue(100);
  click("Button7");
  click("s4");
  click("bit");
  click("Button2");
  click("Button6");
  widget<QScrollBar>("SBlong")->setValue(99);
  ASSERT_EQ(widget<QLabel>("Label6")->text(), QStringLiteral("882000Byte"));
  // Seconds in the language the test runs in.
  const auto seconds = [](const char* digits) {
    return QString::fromStdString(digits + uiString("秒"));
  };
  ASSERT_EQ(widget<QLabel>("Label12")->text(), seconds("10.00"));
  ASSERT_EQ(widget<QLabel>("Label14")->text(), seconds("10.00000"));
  ASSERT_EQ(widget<QLabel>("Label9")->text(), seconds("9.9"));
  for (const char* mode : {"H1", "H2", "H3", "H4", "H5", "H6"}) {
    click(mode);
    expectEveryTextFits(mode);
  }
}

TEST_F(TextFitTest, GroupBoxFramesRunThroughTheirTitlesAboveTheirControls) {
  for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3"}) {
    SCOPED_TRACE(name);
    auto* group = dynamic_cast<GroupBox*>(window->control(name));
    ASSERT_NE(group, nullptr);
    const QImage picture = group->grab().toImage();
    const double scale = picture.devicePixelRatio();
    int firstControl = group->height();
    for (QWidget* child : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      firstControl = std::min(firstControl, child->y());
    // Right of the title and above every control only the frame can be drawn.
    const int column = group->width() - 8;
    ASSERT_GT(column, group->titleRect().right());
    const QColor background = group->palette().color(QPalette::Window);
    int frameTop = -1;
    for (int y = 0; y < firstControl && frameTop < 0; ++y)
      if (picture.pixelColor(int(column * scale), int(y * scale)) != background) frameTop = y;
    ASSERT_GE(frameTop, 0) << "no frame line above the controls";
    EXPECT_GE(frameTop, group->titleRect().top());
    EXPECT_LE(frameTop, group->titleRect().bottom()) << "the frame runs through the title";
  }
}

TEST_F(TextFitTest, ALongMixingFileNameIsCutAtItsEndAndTheTipTellsTheWholePath) {
  click("H6");
  auto* panel = dynamic_cast<ClickPanel*>(window->control("Panel3"));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  for (const std::string name : {"a.wav", "an-uncommonly-long-name-for-a-mixing-file.wav"}) {
    SCOPED_TRACE(name);
    const QString path = QString::fromStdString(dir.file(name));
    writeFile(path.toStdString(), smallWave());
    answerNextFileDialog(path);
    click("Panel3");
    const QString full = QString::fromStdString(name);
    const QString shown = panel->shownCaption();
    EXPECT_EQ(panel->toolTip(), path);
    const auto* label = panel->findChild<QLabel*>();
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(shown), label->width()) << shown.toStdString();
    if (metrics.horizontalAdvance(full) <= label->width()) {
      EXPECT_EQ(shown, full);
    } else {
      ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
      EXPECT_TRUE(full.startsWith(shown.chopped(1))) << shown.toStdString();
      EXPECT_GT(shown.size(), 4) << "as much of the name as fits";
    }
  }
}

// Where the pixels darker than the threshold lie inside a part of a widget's picture, in
// the picture's own pixels.
QRect darkPixelsOf(const QImage& picture, QRect part, int threshold) {
  int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      if (qGray(picture.pixel(x, y)) < threshold) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST_F(TextFitTest, TheFitButtonShowsItsPictureWholeWithoutACaption) {
  auto* fit = widget<QPushButton>("Button6");
  EXPECT_TRUE(fit->text().isEmpty());
  EXPECT_TRUE(window->form().controls()["Button6"].caption.empty());
  const QImage picture = fit->grab().toImage();
  const double scale = picture.devicePixelRatio();
  // Inside the button's frame (two pixels in the classic style) only the picture is dark.
  const int frame = int(std::ceil(2 * scale));
  const QRect glyph =
      darkPixelsOf(picture, picture.rect().adjusted(frame, frame, -frame, -frame), 96);
  ASSERT_FALSE(glyph.isEmpty()) << "no picture on the button";
  EXPECT_NEAR(glyph.width(), 11 * scale, 2) << "cut by the frame";
  EXPECT_NEAR(glyph.height(), 7 * scale, 2) << "cut by the frame";
}

TEST_F(TextFitTest, TheEmptyMixingPanelShowsItsPlaceholderWholeAndGreyed) {
  click("H6");
  auto* panel = dynamic_cast<ClickPanel*>(window->control("Panel3"));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_TRUE(window->form().controls()["Panel3"].caption.empty());
  ASSERT_FALSE(panel->placeholder().isEmpty());
  EXPECT_EQ(panel->shownCaption(), panel->placeholder()) << "cut";
  auto* label = panel->findChild<QLabel*>();
  EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(panel->placeholder()), label->width());
  // Its darkest letters are lighter than a caption's.
  const QImage picture = label->grab().toImage();
  int darkest = 255;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  EXPECT_LT(darkest, qGray(label->palette().color(QPalette::Window).rgb())) << "nothing shown";
  EXPECT_GT(darkest, qGray(label->palette().color(QPalette::WindowText).rgb()) + 48)
      << "not greyed";
}

// Every text of a dialog shows whole, each number field at its widest value; the dialog
// stays on the screen.
void expectDialogTextsFit(QDialog& dialog) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  for (auto* box : dialog.findChildren<QSpinBox*>()) box->setValue(box->maximum());
  for (auto* box : dialog.findChildren<QDoubleSpinBox*>()) box->setValue(box->maximum());
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    // A list as wide as its longest choice needs.
    auto* list = qobject_cast<QComboBox*>(w);
    EXPECT_TRUE(list == nullptr || list->width() >= list->sizeHint().width())
        << w->objectName().toStdString();
    auto* label = qobject_cast<QLabel*>(w);
    const TextRoom room = label ? TextRoom{label->text(), label->contentsRect()} : textRoomOf(w);
    if (!w->isVisible() || room.text.isEmpty()) continue;
    const QString shown = QString(room.text).remove(QLatin1Char('&'));
    EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(shown), room.room.width())
        << w->objectName().toStdString() << ": " << shown.toStdString();
  }
  EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
}

TEST_F(TextFitTest, EveryTextOfTheExportAndToneDialogsFits) {
  ExportDialog exporting({uiString("書き出し"), writableExportFormats(), {}, ""}, window.get());
  expectDialogTextsFit(exporting);
  ToneDialog toning({uiString("音を作る"), {}}, window.get());
  expectDialogTextsFit(toning);
}

TEST_F(TextFitTest, TheHelpWindowStaysWhollyOnTheScreen) {
  HelpViewer& viewer = HelpViewer::instance();
  viewer.showTopic(0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  const QRect free = viewer.screen()->availableGeometry();
  const QRect frame = viewer.frameGeometry();
  viewer.close();
  EXPECT_TRUE(free.contains(frame))
      << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
      << " on " << free.width() << "x" << free.height();
}

TEST_F(TextFitTest, TheWindowStaysWhollyOnTheScreen) {
  const QRect free = window->screen()->availableGeometry();
  QTest::qWait(50);
  EXPECT_TRUE(free.contains(window->frameGeometry()))
      << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
      << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " on "
      << free.width() << "x" << free.height();
  // Where the designed place leaves it whole, the window stands there.
  if (free.contains(QRect(QPoint(268, 90), window->frameGeometry().size()))) {
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(268, 90));
  }
}

}  // namespace
}  // namespace marivel::testing
