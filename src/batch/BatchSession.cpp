// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "batch/BatchSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/ImportExport.h"
#include "app/Menu.h"
#include "batch/Json.h"
#include "batch/Printing.h"
#include "batch/ScriptWords.h"

namespace marivel::batch {

namespace {

// The keys of the edit window's point cursor by their script names.
struct CursorKeyName {
  // Compared whole and case-sensitively with the script's word, so a modifier is part of the name:
  // "shift+Up" is one entry, not Up with a flag.
  std::string_view name;
  CursorKey key;
};
// Used by key for every control but Image1, whose keys come from markerKeyNamed. The key verb's
// usage text repeats these names and completion offers what that text says, so a name added here
// belongs there too.
constexpr CursorKeyName cursorKeys[] = {
    {"Left", CursorKey::Previous},     {"Right", CursorKey::Next},
    {"Home", CursorKey::First},        {"End", CursorKey::Last},
    {"Up", CursorKey::Raise},          {"Down", CursorKey::Lower},
    {"shift+Up", CursorKey::RaiseTen}, {"shift+Down", CursorKey::LowerTen},
    {"PageUp", CursorKey::Top},        {"PageDown", CursorKey::Bottom},
};

// Shared by the verb table and by mouse, which throws it for a bad action word, so both show the
// same forms.
constexpr std::string_view MouseUsage =
    "mouse down|move|up Image1|Image2|GroupBox1 X Y [left|right|middle]";
// Completion parses this text: " | " with blanks parts whole forms, a bare "|" parts the choices
// for one word, and all-capital words such as PATH are left for the user to fill in.
constexpr std::string_view CurveUsage =
    "curve saw-up|saw-down|triangle|square|attack|decay|random | curve save|load PATH | "
    "curve points V1 V2 ...";
// The brackets mark optional words for the reader. Completion erases them and offers by position,
// so the word after MS gets "linear" and "exp".
constexpr std::string_view ToneUsage =
    "tone sine|square|saw|triangle|noise START_HZ END_HZ MS [linear|exp] [attack MS] [decay MS] "
    "[rate 11025|22050|44100] [bits 8|16]";

}  // namespace

// The two counts include the verb, so "click NAME" is 2, 2 and curve allows the verb, "points" and
// MaxPointCount values. Entries that stop early take the defaults: they start the program and
// their NAME may be anything. Verbs that share a handler, such as trim and reverse, reach it with
// the verb still in words[0].
const BatchSession::Verb BatchSession::verbs[] = {
    {"click", 2, 2, "click NAME", &BatchSession::click, false, Names::Clickable},
    {"menu", 2, 2, "menu NAME", &BatchSession::menu, false, Names::MenuCommands},
    {"scroll", 3, 3, "scroll NAME POS", &BatchSession::scroll, false, Names::ScrollBars},
    {"release", 2, 2, "release ScrollBar1", &BatchSession::release},
    {"updown", 3, 3, "updown NAME up|down", &BatchSession::updown, false, Names::UpDowns},
    {"type", 3, 3, "type SpinEdit1 TEXT", &BatchSession::type},
    {"leave", 2, 2, "leave SpinEdit1", &BatchSession::leave},
    {"key", 3, 3,
     "key Image2 Left|Right|Home|End|Up|Down|shift+Up|shift+Down|PageUp|PageDown | key Image1 "
     "Left|Right|ctrl+Left|ctrl+Right|shift+Left|shift+Right|ctrl+shift+Left|ctrl+shift+Right|"
     "Home|End",
     &BatchSession::key},
    {"mouse", 5, 6, MouseUsage, &BatchSession::mouse},
    {"drop", 2, SIZE_MAX, "drop PATH [PATH ...]", &BatchSession::drop},
    {"close", 1, 1, "close", &BatchSession::close},
    {"answer", 2, 2, "answer yes|no|cancel|ok|close", &BatchSession::answer, true},
    {"choose", 2, 2, "choose PATH|cancel", &BatchSession::choose, true},
    {"help", 2, 2, "help NAME", &BatchSession::help},
    {"print", 2, 2, "print NAME|state|status", &BatchSession::print},
    {"dump", 3, 3, "dump current|work|Image1|Image2|OverviewBitmap PATH", &BatchSession::dump},
    {"import", 2, 2, "import PATH", &BatchSession::importFile},
    {"export", 3, exportWordsAtMost(), exportUsage(), &BatchSession::exportFile},
    {"curve", 2, 2 + MaxPointCount, CurveUsage, &BatchSession::curve},
    {"period", 3, 3, "period SCALE POSITION", &BatchSession::period},
    {"noise-seed", 2, 2, "noise-seed N", &BatchSession::noiseSeed},
    {"generate", 2, 3, "generate coin|laser|explosion|powerup|hit|jump|blip|random [SEED]",
     &BatchSession::generate},
    {"mutate", 1, 2, "mutate [SEED]", &BatchSession::mutate},
    {"once", 2, 2, "once on|off", &BatchSession::once},
    {"normalize", 1, 2, "normalize [DBFS]", &BatchSession::normalize},
    {"tone", 5, 14, ToneUsage, &BatchSession::tone},
    {"wait", 2, 2, "wait MS", &BatchSession::wait},
    {"delete", 1, 1, "delete", &BatchSession::rangeEdit},
    {"select", 2, 2, "select all", &BatchSession::rangeEdit},
    {"trim", 1, 1, "trim", &BatchSession::rangeEdit},
    {"silence", 1, 1, "silence", &BatchSession::rangeEdit},
    {"reverse", 1, 1, "reverse", &BatchSession::rangeEdit},
    {"invert", 1, 1, "invert", &BatchSession::rangeEdit},
    {"fade", 2, 3, "fade in|out [linear|exp|s]", &BatchSession::fade},
    {"dc", 1, 1, "dc", &BatchSession::rangeEdit},
    {"insert-silence", 2, 2, "insert-silence MS", &BatchSession::insertSilence},
    {"cut", 1, 1, "cut", &BatchSession::rangeEdit},
    {"copy", 1, 1, "copy", &BatchSession::rangeEdit},
    {"paste", 1, 1, "paste", &BatchSession::rangeEdit},
    {"clipboard", 2, 2, "clipboard PATH", &BatchSession::clipboardFrom},
    {"clipboard-to", 2, 2, "clipboard-to PATH", &BatchSession::clipboardTo},
};

// The header declares verbs without a bound, so its length is known in this source file alone; the
// span carries it to the completion code.
std::span<const BatchSession::Verb> BatchSession::verbTable() { return verbs; }

// The members are built in the order out_, platform_, form_: the event handler writes to out_, and
// form_ is given platform_. The handler also captures this, which a copied session would leave
// pointing at the old object.
BatchSession::BatchSession(std::vector<std::string> arguments, std::ostream& out)
    : out_(out),
      platform_([this](const PlatformEvent& event) {
        // An event for which eventLine gives no line prints nothing.
        if (std::optional<std::string> line = eventLine(event)) emit(*line);
      }),
      form_(platform_, std::move(arguments)) {
  // A script sees the overview only by dumping it or through the edit window's overlay.
  form_.drawOverviewOnlyWhenRead();
}

std::string_view BatchSession::usageOf(std::string_view name) {
  const auto verb = std::find_if(std::begin(verbs), std::end(verbs),
                                 [name](const Verb& v) { return v.name == name; });
  // An unknown name gives an empty view instead of an error.
  return verb != std::end(verbs) ? verb->usage : std::string_view();
}

// Ends the line without flushing; runScript flushes at its end and before it reports an error.
void BatchSession::emit(const std::string& line) { out_ << line << '\n'; }

void BatchSession::start() {
  if (started_) return;
  // Set before the form starts, so a start-up that throws is not run a second time by a later
  // call.
  started_ = true;
  try {
    form_.start();
  } catch (const UnansweredDialog& e) {
    // The line being run is merely the first that needed the program, so the prefix tells the user
    // that the unanswered box belongs to start-up and not to that line's action.
    throw UnansweredDialog(std::string("at start-up: ") + e.what());
  }
}

void BatchSession::run(std::string_view line) {
  // Tested before the line is even split, so after the close a blank line throws as well.
  if (closed_) throw ScriptError("the main window has closed");
  const ScriptWords split = splitScriptLine(line);
  if (!split.error.empty()) throw ScriptError(split.error);
  const Words& words = split.words;
  // A line without words does nothing and does not start the program.
  if (words.empty()) return;
  const auto verb = std::find_if(std::begin(verbs), std::end(verbs),
                                 [&words](const Verb& v) { return v.name == words[0]; });
  if (verb == std::end(verbs)) throw ScriptError("unknown verb " + quoted(words[0]));
  // The handlers index words without checking its size and rely on this test. "mouse down Image1
  // 10 20" has 5 words and passes the 5 to 6 of its entry; without the 20 it gets the usage.
  if (words.size() < verb->minWords || words.size() > verb->maxWords) {
    throw ScriptError("usage: " + std::string(verb->usage));
  }
  // Comes after the checks of verb and word count, so a misspelt first line fails before any
  // start-up event is printed.
  if (!verb->queuesOnly) start();
  (this->*verb->run)(words);
  // Exit asks the window to close; the close query decides, as when the user closes it.
  if (platform_.closeRequested()) {
    // Cleared before the query, because a refused close leaves the session running and the old
    // request would otherwise ask again after the next line.
    platform_.resetCloseRequest();
    closeQuery();
  }
}

void BatchSession::closeQuery() {
  // A refusal leaves the session open, and the script goes on with its next line.
  if (!form_.mayClose()) return;
  form_.close();
  closed_ = true;
  // Printed after the form has closed, so events that closing raises come before this line.
  emit(JsonObject().text("event", "closed").str());
}

const Control& BatchSession::controlNamed(const std::string& name) {
  const Control* control = form_.controls().find(name);
  // Several handlers call this for the throw alone, so that a misspelt name is reported
  // differently from a real control that does not fit the verb.
  if (control == nullptr) throw ScriptError("no control named " + quoted(name));
  return *control;
}

int BatchSession::number(const std::string& word) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  // The whole word must be a number that fits an int: "-5" passes, "12x" stops at the x, "+5" is
  // not accepted by from_chars, and 99999999999 is out of range.
  if (word.empty() || error != std::errc() || stop != end) {
    throw ScriptError("bad number " + quoted(word));
  }
  return value;
}

void BatchSession::click(const Words& words) {
  controlNamed(words[1]);
  if (!form_.click(words[1])) throw ScriptError(words[1] + " cannot be clicked");
}

void BatchSession::menu(const Words& words) {
  if (menuItemNamed(words[1]) == nullptr)
    throw ScriptError("no menu item named " + quoted(words[1]));
  // The name is a known menu item here, but the form did not take it as a command.
  if (!form_.menu(words[1])) throw ScriptError(words[1] + " is no menu command");
}

void BatchSession::scroll(const Words& words) {
  if (controlNamed(words[1]).kind != ControlKind::ScrollBar) {
    throw ScriptError(words[1] + " is no scroll bar");
  }
  // The position is passed on as written; no range is checked here.
  form_.scroll(words[1], number(words[2]));
}

void BatchSession::release(const Words& words) {
  controlNamed(words[1]);
  if (!form_.release(words[1])) throw ScriptError("only ScrollBar1 has a thumb to let go of");
}

void BatchSession::updown(const Words& words) {
  if (controlNamed(words[1]).kind != ControlKind::UpDown) {
    throw ScriptError(words[1] + " is no up-down");
  }
  // Anything but "up" would count as down in the call below, so other words are refused first.
  if (words[2] != "up" && words[2] != "down") throw ScriptError("usage: updown NAME up|down");
  form_.upDown(words[1], words[2] == "up");
}

void BatchSession::type(const Words& words) {
  controlNamed(words[1]);
  if (words[1] != "SpinEdit1") throw ScriptError("only SpinEdit1 takes typed text");
  // The text goes on as typed and not through number(), so a script can also type what is no
  // number.
  form_.typePointCount(words[2]);
}

void BatchSession::leave(const Words& words) {
  controlNamed(words[1]);
  if (words[1] != "SpinEdit1") throw ScriptError("only SpinEdit1 is left with leave");
  form_.focusChanged("");
}

void BatchSession::mouse(const Words& words) {
  MouseAction action;
  if (words[1] == "down")
    action = MouseAction::Down;
  else if (words[1] == "move")
    action = MouseAction::Move;
  else if (words[1] == "up")
    action = MouseAction::Up;
  else
    throw ScriptError("usage: " + std::string(MouseUsage));

  // A press or release without a button word means the left button; a move carries none.
  MouseButton button = action == MouseAction::Move ? MouseButton::None : MouseButton::Left;
  if (words.size() == 6) {
    if (action == MouseAction::Move) throw ScriptError("mouse move takes no button");
    if (words[5] == "left")
      button = MouseButton::Left;
    else if (words[5] == "right")
      button = MouseButton::Right;
    else if (words[5] == "middle")
      button = MouseButton::Middle;
    else
      throw ScriptError("bad mouse button " + quoted(words[5]));
  }
  controlNamed(words[2]);
  const int x = number(words[3]), y = number(words[4]);
  if (!form_.mouse(words[2], action, x, y, button)) {
    throw ScriptError(words[2] + " takes no mouse events");
  }
}

void BatchSession::key(const Words& words) {
  controlNamed(words[1]);
  // Image1 takes marker keys, a different set and type from the point cursor's, so its words are
  // looked up and sent separately.
  if (words[1] == "Image1") {
    const std::optional<MarkerKey> key = markerKeyNamed(words[2]);
    if (!key) throw ScriptError("no key of the markers named " + quoted(words[2]));
    form_.key(words[1], *key);
    return;
  }
  const auto it = std::find_if(std::begin(cursorKeys), std::end(cursorKeys),
                               [&words](const CursorKeyName& k) { return k.name == words[2]; });
  // The key is looked up before the control is asked, so a wrong key name is reported first even
  // for a control that takes no keys.
  if (it == std::end(cursorKeys)) throw ScriptError("no key named " + quoted(words[2]));
  if (!form_.key(words[1], it->key)) throw ScriptError(words[1] + " takes no keys");
}

void BatchSession::drop(const Words& words) {
  // Skips the verb in words[0]; the rest are the dropped paths, in script order.
  form_.filesDropped(Words(words.begin() + 1, words.end()));
}

void BatchSession::close(const Words&) { closeQuery(); }

void BatchSession::answer(const Words& words) {
  static constexpr MessageAnswer answers[] = {MessageAnswer::Yes, MessageAnswer::No,
                                              MessageAnswer::Cancel, MessageAnswer::Ok,
                                              MessageAnswer::Closed};
  // The spelling comes from answerWord, so this list holds just the values a script may give.
  const auto it = std::find_if(std::begin(answers), std::end(answers),
                               [&words](MessageAnswer a) { return words[1] == answerWord(a); });
  if (it == std::end(answers)) throw ScriptError("usage: answer yes|no|cancel|ok|close");
  platform_.queueAnswer(*it);
}

void BatchSession::choose(const Words& words) {
  if (words[1] == "cancel") {
    // The bare word cancel stands for a dismissed dialog, so a file of that name has to be written
    // with a path, such as ./cancel.
    platform_.queueChoice(std::nullopt);
  } else {
    platform_.queueChoice(words[1]);
  }
}

void BatchSession::help(const Words& words) {
  // As the window asks: F1 on a highlighted menu item, or help asked on a control.
  if (menuItemNamed(words[1]) != nullptr) {
    form_.help().helpRequested(words[1]);
  } else {
    controlNamed(words[1]);
    form_.help().controlHelpRequested(words[1]);
  }
}

void BatchSession::print(const Words& words) {
  // These two words are taken before any control or menu item is looked up.
  if (words[1] == "state") {
    emit(stateLine(form_));
    return;
  }
  if (words[1] == "status") {
    emit(statusLine(form_));
    return;
  }
  std::optional<std::string> line = controlLine(form_, words[1]);
  if (!line) throw ScriptError("no control or menu item named " + quoted(words[1]));
  emit(*line);
}

void BatchSession::wait(const Words& words) {
  const int milliseconds = number(words[1]);
  if (milliseconds < 0) throw ScriptError("usage: wait MS (0 or more)");
  // The time the playing sound goes on by, and whether the changes have rested long enough.
  platform_.advanceClock(milliseconds / 1000.0);
  // Judged by this wait alone: two waits that are each shorter than SettleMilliseconds do not add
  // up to one.
  if (milliseconds >= PlayOnChange::SettleMilliseconds) form_.changeSettled();
  // Comes last, so that the form follows playback at the advanced clock and after any settled
  // change has been handled.
  form_.followPlayback();
}

int runScript(std::istream& script, std::vector<std::string> arguments, std::ostream& out,
              std::ostream& err) {
  // Raised before each line runs, so messages count from 1. An error outside the loop names the
  // last line read, or 0 if none was.
  int lineNumber = 0;
  int failedSaves = 0;
  // Flushes the output first, so that the events leading up to the error appear before its message
  // when both streams go to one place.
  const auto fail = [&](int status, const char* what) {
    out.flush();
    err << "marivel-batch: line " << lineNumber << ": " << what << '\n';
    return status;
  };
  // Declared outside the try block, like failedSaves, because the session that holds the counts is
  // gone when they are reported.
  int failedTransfers = 0;  // imports and exports
  try {
    BatchSession session(std::move(arguments), out);
    std::string line;
    // Closed is tested before reading, so lines after an accepted close are left unread instead of
    // failing in run.
    while (!session.closed() && std::getline(script, line)) {
      ++lineNumber;
      session.run(line);
    }
    // getline ends the loop in the same way at the end of the script and on a read error; bad()
    // tells the two apart.
    if (script.bad()) return fail(1, "cannot read the script");
    // A script of answers alone still starts the program.
    if (!session.closed()) session.start();
    // Read after the late start, so that failures during start-up are counted too.
    failedSaves = session.form().documents().failedSaves() + session.failedCurveSaves();
    failedTransfers = session.form().importExport().failures();
  } catch (const ScriptError& e) {
    // ScriptError is a std::exception as well, so it must be caught before the general handler or
    // it would end with 1 instead of 2.
    return fail(2, e.what());
  } catch (const UnansweredDialog& e) {
    return fail(2, e.what());
  } catch (const std::bad_alloc&) {
    return fail(1, "not enough memory");
  } catch (const std::exception& e) {
    return fail(1, e.what());
  }
  out.flush();
  // A stream's error state stays set, so this one test after the flush also catches a write that
  // failed earlier in the script.
  if (!out) return fail(1, "cannot write the output");
  if (failedSaves > 0) {
    err << "marivel-batch: " << (failedSaves == 1 ? "a save" : "saves") << " failed\n";
  }
  if (failedTransfers > 0) {
    err << "marivel-batch: "
        << (failedTransfers == 1 ? "an import or export" : "imports or exports") << " failed\n";
  }
  // Failed saves and transfers do not stop the script; they are reported here at its end. One
  // failed save and two failed exports print "a save failed" and "imports or exports failed", and
  // the status is 1.
  if (failedSaves > 0 || failedTransfers > 0) return 1;
  return 0;
}

}  // namespace marivel::batch
