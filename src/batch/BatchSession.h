// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "scripted/ScriptedPlatform.h"

namespace marivel::batch {

// Something wrong with the script itself (exit status 2): an unknown verb or control, a
// bad number, a missing word.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The main window's logic on the scripted platform, driven one script line at a time;
// every platform event goes to out as one JSON line as it happens.
class BatchSession {
 public:
  // arguments: the program's command line; the first is opened at start-up.
  BatchSession(std::vector<std::string> arguments, std::ostream& out);
  BatchSession(const BatchSession&) = delete;
  BatchSession& operator=(const BatchSession&) = delete;

  // Runs one script line. Throws ScriptError, UnansweredDialog (a dialog with no fitting
  // answer queued) or whatever the action throws. Nothing may run after the window closed.
  void run(std::string_view line);
  // Start-up (the new sound and the command-line open) happens before the first action that
  // is not an answer or choice, so that answers for start-up's own boxes can come first.
  void start();
  bool closed() const { return closed_; }
  // The curve files a script could not write: like a failed save, they end it with 1.
  int failedCurveSaves() const { return failedCurveSaves_; }
  const MainForm& form() const { return form_; }
  ScriptedPlatform& platform() { return platform_; }

  // The words that may complete the last word of a partly typed action (an empty last word
  // when it ends in a blank): the verbs first, then what each verb's usage names, with the
  // controls and menu items that fit where it names one. The shell's completion asks for them.
  static std::vector<std::string> completions(std::string_view partialAction);

 private:
  using Words = std::vector<std::string>;
  // The controls or menu items that a verb's NAME may be, as completion offers them.
  enum class Names { Any, Clickable, MenuCommands, ScrollBars, UpDowns };
  struct Verb {
    std::string_view name;
    std::size_t minWords, maxWords;  // with the verb itself
    std::string_view usage;          // its forms, split by " | " (a form may go on the last)
    void (BatchSession::*run)(const Words&);
    // Answers and choices are queued without starting the program.
    bool queuesOnly = false;
    Names names = Names::Any;
  };
  static const Verb verbs[];
  // The usage line of the verb named name, one of verbs.
  static std::string_view usageOf(std::string_view name);
  static std::span<const Verb> verbTable();
  static std::vector<std::string> namesOf(Names names);

  void emit(const std::string& line);
  void closeQuery();
  const Control& controlNamed(const std::string& name);
  static int number(const std::string& word);
  // The export verb's usage and its most words, as the export formats and options give them.
  static std::string_view exportUsage();
  static std::size_t exportWordsAtMost();

  void click(const Words& words);
  void menu(const Words& words);
  void scroll(const Words& words);
  void release(const Words& words);
  void updown(const Words& words);
  void type(const Words& words);
  void leave(const Words& words);
  void key(const Words& words);
  void mouse(const Words& words);
  void drop(const Words& words);
  void close(const Words& words);
  void answer(const Words& words);
  void choose(const Words& words);
  void help(const Words& words);
  void print(const Words& words);
  void dump(const Words& words);
  void importFile(const Words& words);
  void exportFile(const Words& words);
  void curve(const Words& words);
  void curvePoints(const Words& words);
  void once(const Words& words);
  // The verbs of generation and the steps its scripts take (GenerateVerbs.cpp).
  void period(const Words& words);
  void noiseSeed(const Words& words);
  void generate(const Words& words);
  void mutate(const Words& words);
  static std::uint32_t seedOf(const std::string& word);
  void normalize(const Words& words);
  void tone(const Words& words);
  void wait(const Words& words);
  // The edits of the selection and the clipboard: delete, select all, trim, ..., cut, copy,
  // paste, by their menu items.
  void rangeEdit(const Words& words);
  void fade(const Words& words);
  void insertSilence(const Words& words);
  // clipboard PATH, clipboard-to PATH.
  void clipboardFrom(const Words& words);
  void clipboardTo(const Words& words);

  std::ostream& out_;
  ScriptedPlatform platform_;
  MainForm form_;
  bool started_ = false;
  bool closed_ = false;
  int failedCurveSaves_ = 0;
};

// Runs a whole script and returns the exit status: 0 when it ran to its end or to an
// accepted close, 2 for a script error, 1 for anything else. An error goes to err as
// "marivel-batch: line N: what is wrong".
int runScript(std::istream& script, std::vector<std::string> arguments, std::ostream& out,
              std::ostream& err);

}  // namespace marivel::batch
