// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/qt/ProgramIcon.h"

namespace marivel {

void setUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Marivel"));
  QApplication::setDesktopFileName(QStringLiteral("marivel"));
  QApplication::setWindowIcon(programIcon());
  // Without Qt's translations installed the dialogs stay in English; nothing else changes.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace marivel
