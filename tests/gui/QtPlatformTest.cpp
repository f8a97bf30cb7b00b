// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The platform's real message boxes and file dialogs, looked at while they are open.
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <optional>

#include "WindowFixture.h"
#include "gui/QtPlatform.h"

namespace marivel::testing {
namespace {

// Checks showMessage and runFileDialog from the request to the returned value. A callback set with
// onNext before the blocking call inspects the real dialog and then closes it by a click, a key or
// a slot, and the test compares what the call returns. MessageCase and DialogCase hold the rows of
// the two parameterized tests; the plain tests cover Escape and cancelling. In the parameterized
// tests, the local looked tells whether the callback ran at all.
struct MessageCase {
  const char* name;
  std::vector<MessageAnswer> buttons;
  // Runs parallel to buttons: roles[i] is the role of buttons[i], so both need the same length.
  std::vector<QMessageBox::ButtonRole> roles;
  std::optional<std::size_t> escape;  // the button Escape picks, when one is set
  // An index into buttons, as are escape and defaultChoice. They are used without a range check,
  // so each must stay below the number of buttons.
  std::size_t clicked;
  std::optional<std::size_t> defaultChoice = std::nullopt;  // the button asked as the default
  // GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
  // would dump the struct's raw bytes.
  friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

// WindowFixture is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class QtMessageBox : public WindowFixture, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(QtMessageBox, HasTheButtonsInOrderWithTheirRolesAndAnswersTheClickedOne) {
  const MessageCase& c = GetParam();
  bool looked = false;
  onNext<QMessageBox>([&](QMessageBox* box) {
    looked = true;
    EXPECT_EQ(box->windowTitle(), QStringLiteral("確認"));
    // The carriage return is expected to arrive in the box unchanged.
    EXPECT_EQ(box->text(), QStringLiteral("一行目\r二行目"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    const QList<QAbstractButton*> buttons = box->buttons();
    // With the counts equal and each caption found below, the box cannot hold an additional
    // button.
    ASSERT_EQ(std::size_t(buttons.size()), c.buttons.size());
    std::vector<QAbstractButton*> inOrder;
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      const QString caption = QString::fromUtf8(buttonCaption(c.buttons[i]));
      const auto it = std::find_if(buttons.begin(), buttons.end(),
                                   [&](QAbstractButton* b) { return b->text() == caption; });
      ASSERT_NE(it, buttons.end()) << caption.toStdString();
      EXPECT_EQ(box->buttonRole(*it), c.roles[i]) << caption.toStdString();
      // Collects the box's buttons in the order of the case, whatever order buttons() gives, so
      // the case's indexes can be used on it.
      inOrder.push_back(*it);
    }
    EXPECT_EQ(box->defaultButton(), inOrder[c.defaultChoice.value_or(0)])
        << "the first button is the default unless another was asked";
    if (c.escape) {
      EXPECT_EQ(box->escapeButton(), inOrder[*c.escape]);
    }
    // Comes last because the click closes the box and lets showMessage return.
    inOrder[c.clicked]->click();
  });
  // Stays empty when the case asks for no default, and the first button is then expected to be it.
  std::optional<MessageAnswer> defaultButton;
  if (c.defaultChoice) defaultButton = c.buttons[*c.defaultChoice];
  const MessageAnswer answer = window->platform().showMessage(
      {"確認", "一行目\r二行目", c.buttons, MessageIcon::Question, defaultButton});
  EXPECT_TRUE(looked);
  EXPECT_EQ(answer, c.buttons[c.clicked]);
}

using Role = QMessageBox::ButtonRole;
using Answer = MessageAnswer;
// The two SaveQuestion rows show the same box and differ in the click: index 2 answers Cancel,
// index 1 No. CloseWarningYes makes No the default but clicks Yes, so its answer cannot come from
// the default button.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QtMessageBox,
    ::testing::Values(MessageCase{"SaveQuestionCancel",
                                  {Answer::Yes, Answer::No, Answer::Cancel},
                                  {Role::YesRole, Role::NoRole, Role::RejectRole},
                                  2,
                                  2},
                      MessageCase{"SaveQuestionNo",
                                  {Answer::Yes, Answer::No, Answer::Cancel},
                                  {Role::YesRole, Role::NoRole, Role::RejectRole},
                                  2,
                                  1},
                      MessageCase{"CloseWarningYes",
                                  {Answer::Yes, Answer::No},
                                  {Role::YesRole, Role::NoRole},
                                  std::nullopt,
                                  0,
                                  1},
                      MessageCase{"PlainOk", {Answer::Ok}, {Role::AcceptRole}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowFixture, EscapeOnAPlainBoxIsItsOkAndOnTheCloseWarningItsNo) {
  for (const std::vector<MessageAnswer>& buttons :
       {std::vector<MessageAnswer>{MessageAnswer::Ok},
        std::vector<MessageAnswer>{MessageAnswer::Yes, MessageAnswer::No}}) {
    // A real key press also covers the Yes and No box, for which the table above names no escape
    // button.
    onNext<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    const MessageAnswer answer =
        window->platform().showMessage({"Marivel", "text", buttons, MessageIcon::None});
    // The last button is the expected answer: Ok for {Ok}, No for {Yes, No}. A list added here
    // must end with the button Escape should pick.
    EXPECT_EQ(answer, buttons.back());
  }
}

struct DialogCase {
  const char* name;
  FileDialogKind kind;
  QFileDialog::AcceptMode mode;
  QFileDialog::FileMode files;
  const char* typed;     // the name typed, in the program directory
  const char* expected;  // the name chosen
  friend void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
};

class QtFileDialog : public WindowFixture, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(QtFileDialog, OffersWaveFilesAndGivesTheChosenPath) {
  const DialogCase& c = GetParam();
  // The Open case chooses this file, and a dialog in ExistingFile mode accepts only a file that
  // exists.
  writeFile(dir.file("there.wav"), {1});
  bool looked = false;
  onNext<QFileDialog>([&](QFileDialog* dialog) {
    looked = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("題"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Wave File (*.wav)")});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("wav"));
    EXPECT_EQ(dialog->acceptMode(), c.mode);
    EXPECT_EQ(dialog->fileMode(), c.files);
    // The name field takes a chosen name only while it has no focus, and where the focus
    // starts depends on the dialog's remembered state.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      name->clearFocus();
    dialog->selectFile(QString::fromStdString(dir.file(c.typed)));
    // accept() is the dialog's slot, as its Open or Save button runs it.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  // The dialog starts at there.wav in both cases, so in the Save case the result also shows that
  // the typed name replaced the initial one.
  const std::optional<std::string> chosen =
      window->platform().runFileDialog({c.kind, "題", dir.file("there.wav")});
  EXPECT_TRUE(looked);
  // Stops the test here when nothing was chosen, since the next line dereferences the result.
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, dir.file(c.expected));
}

// The Save row types "new", gets the default suffix and expects "new.wav". The test writes no file
// of that name, so no overwrite question interrupts the accept.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, QtFileDialog,
    ::testing::Values(DialogCase{"Open", FileDialogKind::Open, QFileDialog::AcceptOpen,
                                 QFileDialog::ExistingFile, "there.wav", "there.wav"},
                      DialogCase{"SaveAddsTheSuffix", FileDialogKind::Save, QFileDialog::AcceptSave,
                                 QFileDialog::AnyFile, "new", "new.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowFixture, ACancelledFileDialogChoosesNothing) {
  // Rejecting has to give an empty optional, not an empty path.
  onNext<QFileDialog>([](QFileDialog* dialog) { QMetaObject::invokeMethod(dialog, "reject"); });
  EXPECT_FALSE(window->platform().runFileDialog({FileDialogKind::Open, "開く", ""}));
}

}  // namespace
}  // namespace marivel::testing
