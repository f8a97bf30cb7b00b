// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/Application.h"

#include <QApplication>

#include "app/qt/ProgramIcon.h"

namespace marivel {

void setUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Marivel"));
  QApplication::setDesktopFileName(QStringLiteral("marivel"));
  QApplication::setWindowIcon(programIcon());
}

}  // namespace marivel
