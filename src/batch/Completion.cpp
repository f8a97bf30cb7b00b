// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The words a shell offers for an action: read from the verb table and its usages, and from the
// window's own tables of controls and menu items, so that a new verb or control is offered as
// soon as it exists.
#include <algorithm>

#include "app/Controls.h"
#include "app/Menu.h"
#include "batch/BatchSession.h"
#include "batch/ScriptWords.h"

namespace marivel::batch {

namespace {

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.push_back(text);
  return parts;
}

// What the user writes in place of a usage word such as PATH, NAME or "...": no word to offer.
bool isPlaceholder(std::string_view word) {
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || c == '.'; });
}

// A span of numbers such as 0-10: the user picks one.
bool isRange(std::string_view word) {
  return !word.empty() && word.front() >= '0' && word.front() <= '9' &&
         word.find('-') != std::string_view::npos;
}

// The words a usage offers at position (the verb is 0), "NAME" where a name goes. A form
// that does not start with the verb goes on from the first fixed word of the form before it,
// as the formats of "export PATH wav [16|24] | flac" do.
std::vector<std::string> usageWordsAt(std::string_view usage, std::string_view verb,
                                      std::size_t position) {
  std::vector<std::string> found;
  std::size_t continuation = 1;
  for (std::string_view form : split(usage, " | ")) {
    const std::vector<std::string_view> words = split(form, " ");
    std::size_t first = continuation;
    if (words.front() == verb) {
      first = 0;
      const auto fixed = std::find_if(words.begin() + 1, words.end(),
                                      [](std::string_view w) { return !isPlaceholder(w); });
      continuation = std::size_t(fixed - words.begin());
    }
    if (position < first || position - first >= words.size()) continue;
    std::string word(words[position - first]);
    std::erase(word, '[');
    std::erase(word, ']');
    for (std::string_view choice : split(word, "|")) {
      if ((choice == "NAME" || !isPlaceholder(choice)) && !isRange(choice))
        found.emplace_back(choice);
    }
  }
  return found;
}

}  // namespace

std::vector<std::string> BatchSession::namesOf(Names names) {
  using K = ControlKind;
  const ControlTable controls;
  // A panel that holds other controls is their frame; one that holds none is clicked.
  const auto holdsControls = [&controls](const Control& panel) {
    return std::any_of(controls.all().begin(), controls.all().end(),
                       [&panel](const Control& c) { return c.parent == panel.name; });
  };
  const auto fits = [&](const Control& control) {
    const K kind = control.kind;
    switch (names) {
      case Names::Any:
        return true;
      case Names::Clickable:
        return kind == K::Button || kind == K::SpeedButton || kind == K::RadioButton ||
               kind == K::CheckBox || (kind == K::Panel && !holdsControls(control));
      case Names::ScrollBars:
        return kind == K::ScrollBar;
      case Names::UpDowns:
        return kind == K::UpDown;
      case Names::MenuCommands:
        return false;
    }
    return false;
  };
  std::vector<std::string> found;
  for (const Control& control : controls.all()) {
    if (fits(control)) found.push_back(control.name);
  }
  if (names != Names::Any && names != Names::MenuCommands) return found;
  for (const MenuItem& item : MainMenuItems) {
    if (item.caption == "-" || (names == Names::MenuCommands && isSubmenu(item.name))) continue;
    found.emplace_back(item.name);
  }
  return found;
}

std::vector<std::string> BatchSession::completions(std::string_view partialAction) {
  // The word being typed follows the last blank; the words before it are complete.
  const std::size_t blank = partialAction.find_last_of(" \t");
  const std::string_view typed =
      blank == std::string_view::npos ? partialAction : partialAction.substr(blank + 1);
  const ScriptWords before =
      splitScriptLine(partialAction.substr(0, partialAction.size() - typed.size()));
  if (!before.error.empty()) return {};
  std::vector<std::string> offered;
  if (before.words.empty()) {
    for (const Verb& verb : verbTable()) offered.emplace_back(verb.name);
  } else {
    const std::span<const Verb> table = verbTable();
    const auto verb = std::find_if(table.begin(), table.end(), [&before](const Verb& v) {
      return v.name == before.words.front();
    });
    if (verb == table.end()) return {};
    for (std::string& word : usageWordsAt(verb->usage, verb->name, before.words.size())) {
      if (word != "NAME") {
        offered.push_back(std::move(word));
        continue;
      }
      for (std::string& name : namesOf(verb->names)) offered.push_back(std::move(name));
    }
  }
  std::vector<std::string> fitting;
  for (std::string& word : offered) {
    if (word.starts_with(typed) && std::find(fitting.begin(), fitting.end(), word) == fitting.end())
      fitting.push_back(std::move(word));
  }
  return fitting;
}

}  // namespace marivel::batch
