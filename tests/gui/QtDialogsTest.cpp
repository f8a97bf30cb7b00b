// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "gui/QtPlatform.h"
#include "gui/WindowFixture.h"

namespace marivel::testing {
namespace {

bool hasJapanese(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x3000) return true;
  return false;
}

// Every caption and button text that Qt itself wrote in the dialog.
void expectJapanese(QWidget* dialog) {
  for (auto* label : dialog->findChildren<QLabel*>()) {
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
  writeFile(dir.file("sixty-four.wav"), std::vector<std::uint8_t>(64 * 1024, 128));
  bool checked = false;
  onNext<QFileDialog>([&](QFileDialog* dialog) {
    expectJapanese(dialog);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    dialog->setViewMode(QFileDialog::Detail);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }));
    QTest::qWait(50);
    for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
      if (view->isColumnHidden(column)) continue;
      EXPECT_GE(view->columnWidth(column),
                static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
          << "column " << column << " cut";
    }
    checked = true;
    dialog->reject();
  });
  const auto chosen =
      window->platform().runFileDialog({FileDialogKind::Open, "開く", dir.file("sixty-four.wav")});
  EXPECT_TRUE(checked);
  EXPECT_FALSE(chosen.has_value());
}

TEST_F(QtDialogsTest, TheOverwriteQuestionSpeaksJapanese) {
  writeFile(dir.file("there.wav"), {});
  bool asked = false;
  onNext<QFileDialog>([&](QFileDialog* dialog) {
    onNext<QMessageBox>([&](QMessageBox* question) {
      asked = true;
      EXPECT_TRUE(hasJapanese(question->text())) << question->text().toStdString();
      expectJapanese(question);
      question->reject();
    });
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(QString::fromStdString(dir.file("there.wav")));
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    // The question comes from inside the accept; the dialog stays open after a no.
    QTimer::singleShot(500, dialog, [dialog] { dialog->reject(); });
  });
  window->platform().runFileDialog({FileDialogKind::Save, "名前を付けて保存", ""});
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace marivel::testing
