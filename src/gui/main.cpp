// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QApplication>
#include <string>
#include <vector>

#include "app/FailureSignals.h"
#include "gui/Application.h"
#include "gui/Language.h"
#include "gui/MainWindow.h"
#include "gui/QuitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
  // A write beyond the file size limit is reported like a full disk, with the work kept.
  marivel::ignoreSignalsOfFailedWrites();
  QApplication app(argc, argv);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  marivel::setUpApplication(marivel::startLanguage(arguments));
  marivel::MainWindow window(std::move(arguments));
  marivel::QuitAfterFirstPaint::installIfAsked(app);
  window.show();
  return QApplication::exec();
}
