// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <cstdlib>

#include "app/HelpFile.h"
#include "gui/HelpViewer.h"
#include "text/UiText.h"

namespace marivel::testing {
namespace {

// The viewer shows the build's own help file beside the test program.
class HelpViewerTest : public ::testing::Test {
 protected:
  // Cleared so that a value set in the shell cannot replace the build's own help file.
  void SetUp() override { ::unsetenv("MARIVEL_HELP_FILE"); }
  // The viewer is shared by the whole process, so its state carries over from one test to the
  // next. It is declared before browser, which is initialized from it.
  HelpViewer& viewer = HelpViewer::instance();
  QTextBrowser& browser = *viewer.browser();
};

TEST_F(HelpViewerTest, ShowsATopicAtItsAnchorAndGoesBack) {
  viewer.showTopic(21);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8("Marivel ヘルプ"));
  EXPECT_EQ(browser.source().fragment(), "topic-21");
  // toPlainText() covers the whole document, so this shows that the right file was loaded; the
  // scroll position below shows the place.
  EXPECT_TRUE(browser.toPlainText().contains(QString::fromUtf8("上書き保存")));
  const int topicScroll = browser.verticalScrollBar()->value();
  EXPECT_GT(topicScroll, 0) << "scrolled down to the topic";

  // Topic 0 is the start of the help: no anchor, and scrolled to the top.
  viewer.showTopic(0);
  EXPECT_TRUE(browser.source().fragment().isEmpty());
  EXPECT_EQ(browser.verticalScrollBar()->value(), 0);

  auto* back = viewer.findChild<QToolButton*>("HelpBack");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->isEnabled());
  back->click();
  EXPECT_EQ(browser.source().fragment(), "topic-21");
  // Back has to restore the scroll position as well as the anchor.
  EXPECT_EQ(browser.verticalScrollBar()->value(), topicScroll);
}

TEST_F(HelpViewerTest, KeepsOneWindowThatDoesNotHoldTheProgram) {
  EXPECT_EQ(&HelpViewer::instance(), &viewer);
  // Qt quits when the last window with this attribute closes, so help left open does not keep the
  // program running.
  EXPECT_FALSE(viewer.testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(HelpViewerTest, ClosesWithEscapeAndControlW) {
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                            {Qt::Key_W, Qt::ControlModifier}};
  for (const auto& [key, modifiers] : keys) {
    // Each key closes the viewer, so it is shown anew for the next one.
    viewer.showTopic(21);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    // The keys are sent to the browser, where a reader's focus would be, so they have to work from
    // inside the child widget.
    browser.setFocus();
    QTest::keyClick(&browser, key, modifiers);
    EXPECT_FALSE(viewer.isVisible()) << QKeySequence(key | modifiers).toString().toStdString();
  }
}

// Every picture that the help file of each language shows was taken by the build.
class HelpFileOfEachLanguage : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    ::unsetenv("MARIVEL_HELP_FILE");
    // The language is global to the process; it is set before the test asks for the help file's
    // path and put back in TearDown().
    setLanguage(GetParam());
  }
  void TearDown() override { setLanguage(Language::Japanese); }
};

TEST_P(HelpFileOfEachLanguage, EveryPictureOfTheHelpFileExists) {
  const QString path = QFile::decodeName(helpFilePath().c_str());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QString html = QString::fromUtf8(file.readAll());
  const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
  int pictures = 0;
  // The count goes up in the loop's header, once for each match.
  for (auto it = image.globalMatch(html); it.hasNext(); ++pictures) {
    const QString source = it.next().captured(1);
    // Sources are relative to the folder of the help file. QImage is null both for a missing file
    // and for one it cannot decode.
    const QImage picture(QFileInfo(path).dir().filePath(source));
    EXPECT_FALSE(picture.isNull()) << source.toStdString();
  }
  // Without this, a file in which the pattern matches nothing would pass without a single check.
  EXPECT_GT(pictures, 0);
}

// The manual's one style sheet reaches the viewer: the title in the headings' colour.
TEST_P(HelpFileOfEachLanguage, TheStyleSheetColoursTheHeadings) {
  HelpViewer& viewer = HelpViewer::instance();
  viewer.showTopic(0);
  QTextCursor cursor(viewer.browser()->document());
  // charFormat() describes the character before the cursor, so the cursor steps past the first
  // letter of the title.
  cursor.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0x0e, 0x5d, 0x66));
  // The viewer outlives the test, so it is closed rather than left on the screen for the next one.
  viewer.close();
}

// Runs both tests above once per language, four runs in all.
INSTANTIATE_TEST_SUITE_P(Languages, HelpFileOfEachLanguage,
                         ::testing::Values(Language::Japanese, Language::English));

}  // namespace
}  // namespace marivel::testing
