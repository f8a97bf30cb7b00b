// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// marivel [--lang ja|en] [FILE]: the window, opening FILE at start. Qt's own options
// (-style windows, -platform NAME, ...) are Qt's to take.
#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FailureSignals.h"
#include "gui/Application.h"
#include "gui/Language.h"
#include "gui/MainWindow.h"
#include "gui/QuitAfterFirstPaint.h"

namespace {

constexpr std::string_view Usage = "usage: marivel [--lang ja|en] [FILE]\n";

constexpr std::string_view Help =
    "Marivel: make short mono WAV sound effects from hand-drawn curves.\n"
    "\n"
    "  FILE          the WAV file to open at start (after --, FILE may start with -)\n"
    "  --lang ja|en  the window's language: Japanese, as designed, or English\n"
    "                (without it: MARIVEL_LANG, else the View menu's last choice)\n"
    "  --help        print this help and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Qt's own options, such as -style windows, are taken as well.\n"
    "marivel-batch runs the same program from a script, without a window.\n"
    "See marivel(1).\n";

// --help and --version answer at once, before any display is needed.
std::optional<int> answeredWithoutTheWindow(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") break;
    if (word == "--lang") {
      ++i;
    } else if (word == "--help") {
      std::cout << Usage << Help;
      return 0;
    } else if (word == "--version") {
      std::cout << "marivel " MARIVEL_VERSION "\n";
      return 0;
    }
  }
  return std::nullopt;
}

// What Qt and the language option left: the files, with the "--" that ends the options
// taken out. An option left over is none of ours or Qt's.
std::optional<std::string> takeFiles(std::vector<std::string>& arguments) {
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    if (*it == "--") {
      arguments.erase(it);
      break;
    }
    if (it->size() > 1 && it->front() == '-') return *it;
  }
  return std::nullopt;
}

// The window's run: everything it made, the player included, is gone when it returns.
int runWindow(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  const marivel::Language language = marivel::startLanguage(arguments);
  if (const std::optional<std::string> unknown = takeFiles(arguments)) {
    std::cerr << "marivel: unknown option " << *unknown << '\n' << Usage;
    return 2;
  }
  marivel::setUpApplication(language);
  marivel::MainWindow window(std::move(arguments));
  marivel::QuitAfterFirstPaint::installIfAsked(app);
  window.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  // A write beyond the file size limit is reported like a full disk, with the work kept.
  marivel::ignoreSignalsOfFailedWrites();
  if (const std::optional<int> status = answeredWithoutTheWindow(argc, argv)) return *status;
  marivel::endProcess(runWindow(argc, argv));
}
