// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// marivel-batch SCRIPT [ARG ...]: runs the main window's logic from a script of user
// actions ("-" reads it from standard input) and prints what happens, one JSON line each.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/FailureSignals.h"
#include "batch/BatchSession.h"

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::cerr << "usage: marivel-batch SCRIPT [ARG ...]   (SCRIPT - reads standard input)\n";
    return 1;
  }
  // A reader that closes the output early (| grep -q) stops no later line of the script.
  marivel::ignoreSignalsOfFailedWrites();
  std::ios::sync_with_stdio(false);
  const std::string scriptPath = argv[1];
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  if (scriptPath == "-")
    return marivel::batch::runScript(std::cin, arguments, std::cout, std::cerr);
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "marivel-batch: cannot open the script " << scriptPath << '\n';
    return 1;
  }
  return marivel::batch::runScript(script, arguments, std::cout, std::cerr);
}
