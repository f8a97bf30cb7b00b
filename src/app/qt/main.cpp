// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QApplication>
#include <string>
#include <vector>

#include "app/qt/Language.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ProgramIcon.h"

// Sets up the Qt application, installs translations for the start language found from the
// arguments, then moves those arguments into the main window and runs the event loop.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Plain message boxes carry the application title.
  QApplication::setApplicationName(QStringLiteral("Marivel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Marivel"));
  QApplication::setDesktopFileName(QStringLiteral("marivel"));
  QApplication::setWindowIcon(marivel::programIcon());
  std::vector<std::string> arguments;
  // QApplication took argc by reference and has already removed the options Qt itself recognises.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  marivel::installTranslations(marivel::startLanguage(arguments));
  marivel::MainWindow window(std::move(arguments));
  window.show();
  return QApplication::exec();
}
