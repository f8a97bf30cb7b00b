// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// marivel-batch [--lang ja|en] SCRIPT [ARG ...] or -e ACTION ... [ARG ...]: runs the main
// window's logic from a script of user actions ("-" reads it from standard input) and prints
// what happens, one JSON line each, with the texts in Japanese unless English is asked for.
#include <getopt.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/FailureSignals.h"
#include "batch/BatchSession.h"
#include "text/UiText.h"

namespace {

constexpr std::string_view Usage =
    "usage: marivel-batch [--lang ja|en] SCRIPT [ARG ...]\n"
    "       marivel-batch [--lang ja|en] -e ACTION [-e ACTION ...] [ARG ...]\n";

constexpr std::string_view Help =
    "Runs Marivel's window logic without a window, from a script of user actions, and prints\n"
    "what a user would see and hear, one JSON object a line.\n"
    "\n"
    "  SCRIPT            a file of actions, one a line; - reads them from standard input\n"
    "  -e, --action ACTION\n"
    "                    one action, as a line of a script; several run in their order\n"
    "  ARG ...           Marivel's command line: the first is opened at start\n"
    "  --lang ja|en      the texts in Japanese (the default) or English\n"
    "  --help            print this help and exit\n"
    "  --version         print the version and exit\n"
    "\n"
    "Exit status: 0 when the script ran to its end or to an accepted close, 2 for a script\n"
    "or usage error, 1 for anything else (a failed save, import or export among them).\n"
    "See marivel-batch(1).\n";

// What the command line asks for: a script to run, or an answer given at once.
struct CommandLine {
  std::optional<int> exitAtOnce;
  std::vector<std::string> actions;  // the script, when given with -e
  int firstOperand = 1;              // SCRIPT, or the first ARG after -e
};

int usageError(std::string_view what) {
  std::cerr << "marivel-batch: " << what << '\n' << Usage;
  return 2;
}

CommandLine exitWith(int status) {
  CommandLine line;
  line.exitAtOnce = status;
  return line;
}

CommandLine readOptions(int argc, char* argv[]) {
  enum : int { LangOption = 256, HelpOption, VersionOption, CompleteOption };
  static const option longOptions[] = {{"action", required_argument, nullptr, 'e'},
                                       {"lang", required_argument, nullptr, LangOption},
                                       {"help", no_argument, nullptr, HelpOption},
                                       {"version", no_argument, nullptr, VersionOption},
                                       {"complete", required_argument, nullptr, CompleteOption},
                                       {nullptr, 0, nullptr, 0}};
  CommandLine line;
  opterr = 0;  // the messages below name the program, not the path it was started by
  // "+": the options end at SCRIPT, so that the arguments after it are Marivel's own.
  for (int c; (c = getopt_long(argc, argv, "+e:", longOptions, nullptr)) != -1;) {
    if (c == 'e') {
      line.actions.emplace_back(optarg);
    } else if (c == LangOption) {
      const std::optional<marivel::Language> language = marivel::languageNamed(optarg);
      if (!language) return exitWith(usageError("--lang takes ja or en"));
      marivel::setLanguage(*language);
    } else if (c == HelpOption) {
      std::cout << Usage << '\n' << Help;
      return exitWith(0);
    } else if (c == VersionOption) {
      std::cout << "marivel-batch " MARIVEL_VERSION "\n";
      return exitWith(0);
    } else if (c == CompleteOption) {
      for (const std::string& word : marivel::batch::BatchSession::completions(optarg))
        std::cout << word << '\n';
      return exitWith(0);
    } else if (optopt == LangOption) {
      return exitWith(usageError("--lang takes ja or en"));
    } else if (optopt == 'e') {
      return exitWith(usageError("-e takes an action"));
    } else if (optopt == CompleteOption) {
      return exitWith(usageError("--complete takes the action typed so far"));
    } else {
      // A short option is named by its letter; a long one is the whole word.
      const std::string named = optopt != 0 ? std::string("-") + char(optopt) : argv[optind - 1];
      return exitWith(usageError("unknown option " + named));
    }
  }
  line.firstOperand = optind;
  return line;
}

}  // namespace

int main(int argc, char* argv[]) {
  CommandLine line = readOptions(argc, argv);
  if (line.exitAtOnce) return *line.exitAtOnce;
  const bool fromFile = line.actions.empty();
  if (fromFile && line.firstOperand >= argc) return usageError("no script given");
  // A reader that closes the output early (| grep -q) stops no later line of the script.
  marivel::ignoreSignalsOfFailedWrites();
  std::ios::sync_with_stdio(false);
  const int firstArgument = line.firstOperand + (fromFile ? 1 : 0);
  const std::vector<std::string> arguments(argv + std::min(firstArgument, argc), argv + argc);
  if (!fromFile) {
    std::string script;
    for (const std::string& action : line.actions) script += action + '\n';
    std::istringstream actions(script);
    return marivel::batch::runScript(actions, arguments, std::cout, std::cerr);
  }
  const std::string scriptPath = argv[line.firstOperand];
  if (scriptPath == "-")
    return marivel::batch::runScript(std::cin, arguments, std::cout, std::cerr);
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "marivel-batch: cannot open the script " << scriptPath << '\n';
    return 1;
  }
  return marivel::batch::runScript(script, arguments, std::cout, std::cerr);
}
