// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/Application.h"

#include <QApplication>

#include "app/qt/Language.h"
#include "app/qt/ProgramIcon.h"

namespace marivel {

// Names the program to the desktop, gives its windows their icon and then sets the language; the
// translator's parent is qApp, so QApplication must exist.
void setUpApplication(Language language) {
  QApplication::setApplicationName(QStringLiteral("Marivel"));
  QApplication::setDesktopFileName(QStringLiteral("marivel"));
  QApplication::setWindowIcon(programIcon());
  installTranslations(language);
}

}  // namespace marivel
