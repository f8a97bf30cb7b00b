// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "gui/QtPlatform.h"
#include "gui/ToneDialog.h"
#include "gui/WindowFixture.h"

namespace marivel::testing {
namespace {

// Opens the window's dialogs and checks their language, their layout and the tone they lead to.
// Each test first arranges a callback through onNext or answeringDialogs, then starts the call
// that shows the dialog. That call blocks, so the callback has to be in place beforehand and has
// to see to it that the dialog closes. Findings come back through locals captured by reference,
// and the checks after the call begin by confirming that the callback ran.
bool hasJapanese(const QString& text) {
  // One character from U+3000 up, where kana and the common kanji lie, is enough. So "開く" passes
  // on its first character, U+958B, and a caption that mixes in Latin letters passes too, while
  // "Open" fails.
  for (QChar c : text)
    if (c.unicode() >= 0x3000) return true;
  return false;
}

// Every caption and button text that Qt itself wrote in the dialog.
void expectJapanese(QWidget* dialog) {
  for (auto* label : dialog->findChildren<QLabel*>()) {
    // Hidden and empty labels are skipped, since a label without text would fail hasJapanese.
    if (label->isVisible() && !label->text().isEmpty()) {
      EXPECT_TRUE(hasJapanese(label->text())) << label->text().toStdString();
    }
  }
  for (auto* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && !button->text().isEmpty()) {
      EXPECT_TRUE(hasJapanese(button->text())) << button->text().toStdString();
    }
  }
}

using QtDialogsTest = WindowFixture;

TEST_F(QtDialogsTest, TheFileDialogSpeaksJapaneseAndShowsWholeColumns) {
  // The file is only listed and the dialog is then rejected, so its 65536 bytes need not form a
  // valid wave file.
  writeFile(dir.file("sixty-four.wav"), std::vector<std::uint8_t>(64 * 1024, 128));
  bool checked = false;
  onNext<QFileDialog>([&](QFileDialog* dialog) {
    expectJapanese(dialog);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    dialog->setViewMode(QFileDialog::Detail);
    // The file system model fills in the background. Without a row the size hints would not cover
    // any file's name or size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }));
    QTest::qWait(50);
    for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
      if (view->isColumnHidden(column)) continue;
      // sizeHintForColumn is public in QAbstractItemView but protected in QTreeView, hence the
      // cast; the call is virtual and still reaches the tree view's own version.
      EXPECT_GE(view->columnWidth(column),
                static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
          << "column " << column << " cut";
    }
    // A failed ASSERT returns from the lambda alone, so this flag tells the test body that the
    // column loop was completed.
    checked = true;
    dialog->reject();
  });
  const auto chosen =
      window->platform().runFileDialog({FileDialogKind::Open, "開く", dir.file("sixty-four.wav")});
  EXPECT_TRUE(checked);
  EXPECT_FALSE(chosen.has_value());
}

TEST_F(QtDialogsTest, TheOverwriteQuestionSpeaksJapanese) {
  // The file has to exist already, or saving under its name would raise no question.
  writeFile(dir.file("there.wav"), {});
  bool asked = false;
  onNext<QFileDialog>([&](QFileDialog* dialog) {
    // Arranged before the accept below is queued, because the question appears while that accept
    // is still running.
    onNext<QMessageBox>([&](QMessageBox* question) {
      asked = true;
      EXPECT_TRUE(hasJapanese(question->text())) << question->text().toStdString();
      expectJapanese(question);
      question->reject();
    });
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(QString::fromStdString(dir.file("there.wav")));
    // Queued, so that accept runs after this callback has returned and the timer below is set.
    // Called directly, it would wait for the answer to the question before the timer was started.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    // The question comes from inside the accept; the dialog stays open after a no.
    QTimer::singleShot(500, dialog, [dialog] { dialog->reject(); });
  });
  window->platform().runFileDialog({FileDialogKind::Save, "名前を付けて保存", ""});
  EXPECT_TRUE(asked);
}

// The fields are reached by Tab from the first, in their order, and typed into; Return makes
// the tone.
TEST_F(QtDialogsTest, TheToneDialogIsUsedFromTheKeyboardAndMakesTheToneTyped) {
  ToneRequest expected;
  bool shown = false;
  // Tab pressed tabs times, then the field's text replaced by text.
  const auto typeAfterTabs = [](int tabs, const char* text) {
    // The focus widget is asked for again at each key, since every Tab moves it.
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Ctrl+A selects the old text, so the first typed character replaces it instead of being added
    // to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
  };
  onNext<QDialog>([&](QDialog* modal) {
    auto* dialog = dynamic_cast<ToneDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // A dialog left open would hang the test.
    const auto closeAtEnd = qScopeGuard([dialog] {
      // Once Return has closed the dialog this does nothing. It acts when an ASSERT leaves the
      // lambda early or Return did not close the dialog.
      if (dialog->isVisible()) dialog->reject();
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    shown = true;
    // Read before anything is typed, so the fields left alone below are expected to keep the
    // values the dialog opened with.
    expected = dialog->request();
    expected.startHz = 1000;
    expected.milliseconds = 250;
    expected.decayMilliseconds = 30;
    QWidget* first = dialog->findChild<QWidget*>("ToneWave");
    ASSERT_TRUE(QTest::qWaitFor([first] { return first->hasFocus(); })) << "the first field";
    typeAfterTabs(1, "1000");
    EXPECT_TRUE(dialog->findChild<QWidget*>("ToneStartHz")->hasFocus());
    // Tabs count from the field just filled: ToneStartHz is 1 after ToneWave, ToneLength 1 + 3 = 4
    // and ToneDecay 4 + 2 = 6. A field added in between changes these numbers.
    typeAfterTabs(3, "250");
    EXPECT_TRUE(dialog->findChild<QWidget*>("ToneLength")->hasFocus());
    typeAfterTabs(2, "30");
    EXPECT_TRUE(dialog->findChild<QWidget*>("ToneDecay")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  window->menuAction("Tone1")->trigger();
  ASSERT_TRUE(shown);
  const SoundSlot& current = window->form().document().current();
  // The expected sound is made afresh from the request, so the comparison needs makeTone to give
  // the same bytes for equal requests.
  EXPECT_EQ(current.format(), makeTone(expected).format());
  EXPECT_EQ(*current.bytes(), *makeTone(expected).bytes());
  EXPECT_EQ(window->form().lastTone(), expected);
}

// A value out of this tone's bounds is told, and the dialog comes again with what was typed.
TEST_F(QtDialogsTest, ARefusedToneIsToldAndOfferedAgain) {
  const SoundSlot before = copyOfSound(window->form().document().current());
  std::vector<ToneRequest> offered;
  QString told;
  answeringDialogs([&] { window->menuAction("Tone1")->trigger(); },
                   {[&](QWidget* modal) {
                      auto* dialog = dynamic_cast<ToneDialog*>(modal);
                      if (dialog == nullptr) return false;
                      offered.push_back(dialog->request());
                      // The first dialog makes offered.size() 1 and gets the bad values; the
                      // second makes it 2 and is rejected, which ends the exchange.
                      if (offered.size() > 1) {
                        dialog->reject();
                        return true;
                      }
                      dialog->findChild<QSpinBox*>("ToneLength")->setValue(100);
                      // An attack of 150 ms cannot fit in a tone of 100 ms, so accepting is
                      // answered with a message.
                      dialog->findChild<QSpinBox*>("ToneAttack")->setValue(150);
                      dialog->accept();
                      return true;
                    },
                    [&](QWidget* modal) {
                      auto* box = qobject_cast<QMessageBox*>(modal);
                      if (box == nullptr) return false;
                      told = box->text();
                      box->accept();
                      return true;
                    }});
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1].milliseconds, 100);
  EXPECT_EQ(offered[1].attackMilliseconds, 150);
  // The upper bound in the message follows the length typed, 100.
  EXPECT_TRUE(told.contains(QStringLiteral("0〜100"))) << told.toStdString();
  EXPECT_EQ(*window->form().document().current().bytes(), *before.bytes());
}

}  // namespace
}  // namespace marivel::testing
