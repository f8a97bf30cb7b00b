// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The window in English: no Japanese text is left.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "app/ImportExport.h"
#include "gui/AboutBox.h"
#include "gui/ExportDialog.h"
#include "gui/HelpViewer.h"
#include "gui/Language.h"
#include "gui/ToneDialog.h"
#include "gui/WindowFixture.h"

namespace marivel::testing {
namespace {

// Builds the window, its dialogs and the help viewer with the English translations installed and
// fails on Japanese text left in them. textsOf() gathers the texts of a widget tree, and
// expectEnglish() skips the language names and puts the rest through hasJapanese(), which looks
// for kana and CJK punctuation, common ideographs, and full-width or half-width forms. The fixture
// installs English before the base SetUp() and goes back to Japanese after the base TearDown(),
// since other tests in the process expect it.
bool hasJapanese(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
  });
}

// The names of the two languages are shown in their own language whatever the choice.
bool namesALanguage(const QString& text) {
  // Only an exact match is excused; a longer text that contains one of these names is still
  // checked.
  return text == QString::fromUtf8("言語 / Language") || text == QString::fromUtf8("日本語");
}

// Every text a widget and its children show or give to a screen reader.
std::vector<std::pair<QString, QString>> textsOf(QWidget* top) {
  std::vector<std::pair<QString, QString>> texts;
  QList<QWidget*> widgets = top->findChildren<QWidget*>();
  // findChildren() leaves out the widget it is called on.
  widgets.prepend(top);
  for (QWidget* w : widgets) {
    // Widgets without an object name go by their class, so that a failure still tells where the
    // text is.
    const QString where =
        w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
    const auto add = [&](const QString& text) {
      if (!text.isEmpty()) texts.emplace_back(where, text);
    };
    if (w->isWindow()) add(w->windowTitle());
    add(w->toolTip());
    add(w->accessibleName());
    add(w->accessibleDescription());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text());
    if (auto* label = qobject_cast<QLabel*>(w)) add(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) add(group->title());
    // All items are read, not just the current one, since the others show as soon as the list
    // opens.
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) add(combo->itemText(i));
    if (auto* menu = qobject_cast<QMenu*>(w)) {
      add(menu->title());
      // Actions are not widgets, so findChildren() above does not reach them. Submenus are, and
      // get their own turn in the loop.
      for (QAction* action : menu->actions()) add(action->text());
    }
  }
  return texts;
}

class EnglishWindow : public WindowFixture {
 protected:
  void SetUp() override {
    installTranslations(Language::English);
    WindowFixture::SetUp();
  }
  void TearDown() override {
    WindowFixture::TearDown();
    installTranslations(Language::Japanese);
  }

  void expectEnglish(QWidget* top) {
    for (const auto& [where, text] : textsOf(top)) {
      if (namesALanguage(text)) continue;
      EXPECT_FALSE(hasJapanese(text)) << where.toStdString() << ": " << text.toStdString();
    }
  }
};

TEST_F(EnglishWindow, ShowsNoJapaneseTextInAnyMode) {
  // Each mode is chosen in turn because texts may change with it. Hidden widgets are read as well,
  // since findChildren() does not look at visibility.
  for (const char* mode : {"H1", "H2", "H3", "H4", "H5", "H6"}) {
    SCOPED_TRACE(mode);
    QTest::mouseClick(widget(mode), Qt::LeftButton);
    expectEnglish(window.get());
  }
  // Exact texts too, because expectEnglish() would also pass a text that is empty.
  EXPECT_EQ(widget<QPushButton>("Button4")->text(), "Test");
  EXPECT_EQ(window->menuAction("Open1")->text(), QString::fromUtf8("&Open…"));
  EXPECT_TRUE(window->menuAction("English1")->isChecked());
  EXPECT_FALSE(window->menuAction("Japanese1")->isChecked());
}

TEST_F(EnglishWindow, DialogsAboutBoxAndHelpViewerAreInEnglish) {
  AboutBox about(window.get());
  expectEnglish(&about);
  EXPECT_EQ(about.windowTitle(), "About");
  // The Japanese text is the key that uiString() looks up in the language in force, here giving
  // "Export".
  ExportDialog exporting({uiString("書き出し"), writableExportFormats(), {}, ""}, window.get());
  expectEnglish(&exporting);
  EXPECT_EQ(exporting.windowTitle(), "Export");
  ToneDialog toning({uiString("音を作る"), {}}, window.get());
  expectEnglish(&toning);
  EXPECT_EQ(toning.windowTitle(), "Make a Tone");
  // The viewer is made once; made again here, in English.
  delete &HelpViewer::instance();
  expectEnglish(&HelpViewer::instance());
  EXPECT_EQ(HelpViewer::instance().windowTitle(), "Marivel Help");
  // Removed again, so that a later test asking for the viewer does not get this English one.
  delete &HelpViewer::instance();
}

}  // namespace
}  // namespace marivel::testing
