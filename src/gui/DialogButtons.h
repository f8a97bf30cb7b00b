// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

namespace marivel {

// The OK and ｷｬﾝｾﾙ buttons of a dialog, OK named for what it does ("書き出す(&E)…"), wired to
// accept and reject.
QDialogButtonBox* okCancelButtons(QDialog& dialog, const QString& okText);

}  // namespace marivel
