// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

#include "audioio/ExportFormats.h"
#include "batch/ScriptWords.h"

namespace marivel::batch {
namespace {

using ::testing::ElementsAreArray;

// Checks that script lines are split into the right words, and that the table of export formats in
// docs/batch.md agrees with the formats and options in the code. The parameterized cases pass a
// line to splitScriptLine and expect its words with an empty error, and a separate test takes
// lines whose quote stays open. The documentation test gets its rows from documentedExportFormats,
// which picks the backquoted format names out with quotedWords, and compares them with the entries
// that exportFormatEntry returns. It finds the document through the environment variable
// MARIVEL_SOURCE_DIR.
struct WordsCase {
  const char* line;
  std::vector<std::string> words;
};

std::ostream& operator<<(std::ostream& os, const WordsCase& c) { return os << c.line; }

class ScriptLines : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ScriptLines, SplitIntoWords) {
  const ScriptWords split = splitScriptLine(GetParam().line);
  EXPECT_EQ(split.error, "");
  EXPECT_THAT(split.words, ElementsAreArray(GetParam().words));
}

// A # starts a comment only at the beginning of a word, so take#2.wav stays whole. Quotes may open
// and close inside a word and join what touches them: pre"fix  and"post is one word. Within quotes
// a backslash escapes only a quote or another backslash, which leaves C:\dir\a.wav as written, and
// "" gives an empty word rather than none.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLines,
    ::testing::Values(WordsCase{"", {}}, WordsCase{"   \t ", {}}, WordsCase{"# only a comment", {}},
                      WordsCase{"  scroll\tSBlong   25  ", {"scroll", "SBlong", "25"}},
                      WordsCase{"click Button7 # apply the length", {"click", "Button7"}},
                      WordsCase{"click Button7\r",
                                {"click", "Button7"}},  // a script saved with CRLF
                      WordsCase{"drop take#2.wav", {"drop", "take#2.wav"}},
                      WordsCase{"choose \"/tmp/my file.wav\"", {"choose", "/tmp/my file.wav"}},
                      WordsCase{"choose \"# not a comment\"", {"choose", "# not a comment"}},
                      WordsCase{"type SpinEdit1 \"\"", {"type", "SpinEdit1", ""}},
                      WordsCase{R"(x "say \"hi\" \\ now")", {"x", R"(say "hi" \ now)"}},
                      WordsCase{R"(x "C:\dir\a.wav")", {"x", R"(C:\dir\a.wav)"}},
                      WordsCase{R"(x a\b)", {"x", R"(a\b)"}},
                      WordsCase{"x pre\"fix  and\"post y", {"x", "prefix  andpost", "y"}},
                      WordsCase{"drop \"a.wav\"\"b.wav\"", {"drop", "a.wavb.wav"}}));

// The second line ends in \", which is a character of the word and closes nothing. Words finished
// before the open quote are dropped too: x " returns no words, not x.
TEST(ScriptLines, AnUnclosedQuoteIsAnError) {
  for (const char* line : {"choose \"/tmp/a.wav", R"(x "ends in an escaped quote\")", "x \""}) {
    const ScriptWords split = splitScriptLine(line);
    EXPECT_NE(split.error, "") << line;
    EXPECT_TRUE(split.words.empty()) << line;
  }
}

// The words in backquotes of a text: `wav`, `16`.
std::vector<std::string> quotedWords(const std::string& text) {
  std::vector<std::string> words;
  // Backquotes are paired from left to right, and a last one without a partner is ignored. In
  // `wav`, `16` the first pair is at 0 and 4 and gives wav, the next at 7 and 10 and gives 16.
  for (std::size_t at = text.find('`'); at != std::string::npos;) {
    const std::size_t end = text.find('`', at + 1);
    if (end == std::string::npos) break;
    words.push_back(text.substr(at + 1, end - at - 1));
    // The search goes on behind the closing backquote, which would otherwise open the next word
    // and return the text between two words.
    at = text.find('`', end + 1);
  }
  return words;
}

// The rows of the table of export formats in docs/batch.md: the formats of each row, and
// the rest of the row.
std::vector<std::pair<std::vector<std::string>, std::string>> documentedExportFormats() {
  const char* source = std::getenv("MARIVEL_SOURCE_DIR");
  EXPECT_NE(source, nullptr);
  // EXPECT_NE does not end the function, so a null source must not reach std::string; the current
  // directory stands in for it. A file that cannot be opened gives no rows, which the caller's
  // first assertion reports.
  std::ifstream docs(std::string(source != nullptr ? source : ".") + "/docs/batch.md");
  std::vector<std::pair<std::vector<std::string>, std::string>> rows;
  bool inTable = false;
  for (std::string line; std::getline(docs, line);) {
    if (line == "| FORMAT | options |") inTable = true;
    if (inTable && line.empty()) break;
    // Rows begin with a backquoted format, which passes over the header and the line of dashes
    // under it.
    if (!inTable || !line.starts_with("| `")) continue;
    // The bar that opens the row has no space before it, so the first match is the border between
    // the columns. The row "| `wav` | none |" splits at 7, and the rest is "none |" with its
    // closing bar.
    const std::size_t split = line.find(" | ");
    rows.emplace_back(quotedWords(line.substr(0, split)), line.substr(split + 3));
  }
  return rows;
}

// The documentation lists exactly the formats and options of the export verb: each format
// once, together with those that take the same options, each option by its name with every
// value a script may write, the ends of its range and its default.
TEST(ExportVerbDocumentation, ListsExactlyTheFormatsAndTheirOptions) {
  const auto rows = documentedExportFormats();
  ASSERT_FALSE(rows.empty()) << "no table of export formats in docs/batch.md";
  // A multiset keeps duplicates, so a format listed in two rows fails the comparison at the end.
  std::multiset<std::string> documented;
  for (const auto& [names, options] : rows) {
    ASSERT_FALSE(names.empty()) << options;
    const std::optional<ExportFormat> first = exportFormatNamed(names.front());
    ASSERT_TRUE(first) << names.front();
    const std::span<const ExportOption* const> expected = exportFormatEntry(*first).options;
    std::set<std::string> values;
    for (const ExportOption* option : expected) {
      std::string name(option->id);
      // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
      // char first.
      for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_NE(options.find(name), std::string::npos) << names.front() << ": " << name;
      for (const ExportValue& choice : option->choices)
        if (choice.scriptWord) values.insert(std::to_string(choice.value));
      // An option without choices is a range. A default equal to one of the ends is in the set
      // once: 0 to 10 with default 10 needs only `0` and `10`.
      if (option->choices.empty()) {
        for (const int value : {option->min, option->max, option->defaultValue})
          values.insert(std::to_string(value));
      }
    }
    const std::vector<std::string> listed = quotedWords(options);
    // Sets, because two options of a row may share a number. The backquoted words must be exactly
    // these numbers, so an option's name has to stand in the row without backquotes.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), values) << names.front();
    if (expected.empty()) {
      EXPECT_EQ(options, "none |") << names.front();
    }
    for (const std::string& name : names) {
      documented.insert(name);
      const std::optional<ExportFormat> format = exportFormatNamed(name);
      ASSERT_TRUE(format) << name;
      // The elements are pointers, so the formats of a row must share the same option objects in
      // the same order, not just equal ones.
      EXPECT_TRUE(std::ranges::equal(exportFormatEntry(*format).options, expected))
          << name << " is listed with " << names.front();
    }
  }
  std::multiset<std::string> formats;
  for (const ExportFormatEntry& entry : ExportFormats) formats.insert(std::string(entry.name));
  EXPECT_EQ(documented, formats);
}

}  // namespace
}  // namespace marivel::batch
