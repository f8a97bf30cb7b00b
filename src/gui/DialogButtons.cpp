// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/DialogButtons.h"

#include <QCoreApplication>
#include <QPushButton>

namespace marivel {

// Builds the button box as a child of the dialog, which therefore deletes it; the caller only has
// to place it. Renaming Ok leaves its role alone, so clicking it still makes the box emit
// accepted.
QDialogButtonBox* okCancelButtons(QDialog& dialog, const QString& okText) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(okText);
  buttons->button(QDialogButtonBox::Cancel)
      ->setText(QCoreApplication::translate("DialogButtons", "ｷｬﾝｾﾙ"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace marivel
