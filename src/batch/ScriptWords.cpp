// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "batch/ScriptWords.h"

namespace marivel::batch {

namespace {

// Cuts one line into words in a single pass from left to right: the outer loop skips blanks and
// stops at a comment, the inner one joins adjoining plain and quoted parts into one word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

ScriptWords splitScriptLine(std::string_view line) {
  ScriptWords result;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    // One word: unquoted and quoted parts until a blank outside quotes.
    std::string word;
    while (i < line.size() && !isBlank(line[i])) {
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else {
          word += c;
        }
      }
      // Words already split off are dropped, so an error never comes with half a line.
      if (!closed) {
        result.words.clear();
        result.error = "a quoted word is not closed";
        return result;
      }
    }
    // Pushed even when empty: a bare "" is a word of its own, and a"b c"d gives ab cd.
    result.words.push_back(std::move(word));
  }
  return result;
}

}  // namespace marivel::batch
