// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// marivel-batch [--lang ja|en] SCRIPT [ARG ...]: runs the main window's logic from a script
// of user actions ("-" reads it from standard input) and prints what happens, one JSON line
// each, with the texts in Japanese unless English is asked for.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/FailureSignals.h"
#include "batch/BatchSession.h"
#include "text/UiText.h"

int main(int argc, char* argv[]) {
  int first = 1;
  if (argc > 1 && std::string(argv[1]) == "--lang") {
    const std::optional<marivel::Language> language =
        argc > 2 ? marivel::languageNamed(argv[2]) : std::nullopt;
    if (!language) {
      std::cerr << "marivel-batch: --lang takes ja or en\n";
      return 1;
    }
    marivel::setLanguage(*language);
    first = 3;
  }
  if (argc <= first) {
    std::cerr << "usage: marivel-batch SCRIPT [ARG ...]   (SCRIPT - reads standard input; "
                 "--lang en first: the English texts)\n";
    return 1;
  }
  // A reader that closes the output early (| grep -q) stops no later line of the script.
  marivel::ignoreSignalsOfFailedWrites();
  std::ios::sync_with_stdio(false);
  const std::string scriptPath = argv[first];
  const std::vector<std::string> arguments(argv + first + 1, argv + argc);
  if (scriptPath == "-")
    return marivel::batch::runScript(std::cin, arguments, std::cout, std::cerr);
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "marivel-batch: cannot open the script " << scriptPath << '\n';
    return 1;
  }
  return marivel::batch::runScript(script, arguments, std::cout, std::cerr);
}
