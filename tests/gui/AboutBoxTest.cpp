// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "gui/AboutBox.h"
#include "gui/ProgramIcon.h"
#include "gui/QtPlatform.h"
#include "gui/WindowFixture.h"

namespace marivel::testing {
namespace {

// Checks the About box's layout, texts, fonts and colours against the AboutLayout table, then its
// icon image, then how the box opens and closes. The first two tests read a shown box or the image
// directly. The last two enter a modal loop, so their clicks are queued on zero timers beforehand,
// with a five-second timer to end a loop that no click has ended. text() turns the UTF-8 views of
// the layout table into QStrings for lookups and comparisons.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

TEST(AboutBox, StandsAsDesignedWithEveryLineInside) {
  AboutBox box(nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_EQ(box.windowTitle(), text(AboutLayout::Caption));
  EXPECT_EQ(box.size(), QSize(314, 97));
  EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "fixed size";
  EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                    Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(box.pos(), QPoint(205, 257));

  for (const AboutLabel& design : AboutLayout::Labels) {
    SCOPED_TRACE(std::string(design.name));
    auto* label = box.findChild<QLabel*>(text(design.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), text(design.caption));
    EXPECT_EQ(label->y(), design.top);
    // The top has to match exactly, but a line may start further left than designed, as long as it
    // keeps the margin on both sides.
    EXPECT_LE(label->x(), design.left);
    EXPECT_GE(label->x(), AboutLayout::Margin);
    // QRect::right() is left + width - 1, so the 1 gives the edge just past the label.
    EXPECT_LE(label->geometry().right() + 1, 314 - AboutLayout::Margin) << "cut off at the edge";
    // The Japanese fonts are installed here: every line fits at its designed height.
    const QFontInfo font(label->font());
    // QFontInfo describes the font that was really matched, not the one asked for, so a
    // substituted font shows up here.
    EXPECT_EQ(font.pixelSize(), design.pixelHeight);
    EXPECT_EQ(font.bold(), design.bold);
    if (design.font == AboutFont::PGothic) {
      EXPECT_TRUE(font.family() == "Ume P Gothic" || font.family() == "MS PGothic")
          << font.family().toStdString();
    }
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              QColor(redOf(design.colour), greenOf(design.colour), blueOf(design.colour)));
  }

  auto* panel = box.findChild<QFrame*>("Panel1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->geometry(), QRect(8, 8, 37, 37));
  EXPECT_EQ(panel->frameWidth(), 2) << "a raised outer and a raised inner bevel";
  auto* icon = box.findChild<QLabel*>("Image1");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->parentWidget(), panel);
  // The position is relative to the panel: the icon starts just inside the 2 pixel frame and ends
  // at 2 + 32 = 34 of the panel's 37.
  EXPECT_EQ(icon->geometry(), QRect(2, 2, 32, 32));
  // QImage's comparison also takes the pixel format into account, so both sides are brought to the
  // same one first.
  EXPECT_EQ(icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            programIconImage().convertToFormat(QImage::Format_ARGB32));
}

TEST(AboutBox, IconIsThirtyTwoSquareInSixteenColours) {
  const QImage icon = programIconImage();
  ASSERT_FALSE(icon.isNull()) << "the resource is linked in";
  EXPECT_EQ(icon.size(), QSize(32, 32));
  QSet<QRgb> colours;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
  EXPECT_LE(colours.size(), 16);
}

// Nothing but a click on the icon closes the box.
TEST(AboutBox, ClosesOnlyByTheIcon) {
  AboutBox box(nullptr);
  bool openAfterOtherInput = false;
  // The timer fires only once exec() runs its event loop, when the box is already up.
  QTimer::singleShot(0, &box, [&] {
    QTest::mouseClick(box.findChild<QLabel*>("Label1"), Qt::LeftButton);
    // (1, 1) lies on the panel's frame, outside the icon that begins at (2, 2).
    QTest::mouseClick(box.findChild<QFrame*>("Panel1"), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(300, 90));
    // QDialog on its own rejects on Escape, so the box has to override that to stay open.
    QTest::keyClick(&box, Qt::Key_Escape);
    QTest::keyClick(&box, Qt::Key_Return);
    // Noted before the click on the icon, because the box is hidden again once exec() returns.
    openAfterOtherInput = box.isVisible();
    QTest::mouseClick(box.findChild<QLabel*>("Image1"), Qt::LeftButton);
  });
  // A box that fails to close must not hold the test forever.
  QTimer::singleShot(5000, &box, [&] { box.done(-1); });
  // A box ended by the timer returns -1 and fails here.
  EXPECT_EQ(box.exec(), QDialog::Accepted);
  EXPECT_TRUE(openAfterOtherInput);
}

using AboutFromMenuTest = WindowFixture;

// Each showing is a fresh modal box owned by the main window, gone when it closes.
TEST_F(AboutFromMenuTest, EachShowingIsAFreshModalBox) {
  // findChildren() searches at every depth, and a box that is closed but not yet deleted still
  // counts.
  const auto aboutBoxesLeft = [this] {
    const QList<QDialog*> dialogs = window->findChildren<QDialog*>();
    return std::count_if(dialogs.begin(), dialogs.end(),
                         [](QDialog* d) { return dynamic_cast<AboutBox*>(d) != nullptr; });
  };
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    bool modalOverWindow = false;
    QTimer::singleShot(0, window.get(), [&] {
      auto* box = dynamic_cast<AboutBox*>(QApplication::activeModalWidget());
      // A failed ASSERT leaves only the lambda; modalOverWindow then stays false, so the check
      // after showAbout() fails too.
      ASSERT_NE(box, nullptr);
      modalOverWindow = box->parentWidget() == window.get() &&
                        box->windowModality() == Qt::ApplicationModal && box->isVisible();
      QTest::mouseClick(box->findChild<QLabel*>("Image1"), Qt::LeftButton);
    });
    QTimer::singleShot(5000, window.get(), [] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(-1);
    });
    window->platform().showAbout();
    EXPECT_TRUE(modalOverWindow);
    EXPECT_EQ(aboutBoxesLeft(), 0);
  }
}

}  // namespace
}  // namespace marivel::testing
