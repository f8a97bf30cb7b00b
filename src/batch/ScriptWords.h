// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marivel::batch {

// The words of one script line, or what is wrong with it.
struct ScriptWords {
  std::vector<std::string> words;  // empty for a blank or comment line
  std::string error;               // non-empty when the line cannot be split
};

// Splits a line on blanks (spaces and tabs). A double quote starts or ends a quoted part,
// which may hold blanks and "#"; inside it \" is a quote and \\ a backslash, any other
// backslash stays as it is. A "#" at the start of a word starts a comment to the end of
// the line, so that a path such as take#2.wav needs no quotes.
ScriptWords splitScriptLine(std::string_view line);

// A word as messages show it, in double quotes.
inline std::string quoted(const std::string& word) { return "\"" + word + "\""; }

}  // namespace marivel::batch
