// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "batch/ScriptWords.h"

namespace marivel::batch {
namespace {

using ::testing::ElementsAreArray;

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

TEST(ScriptLines, AnUnclosedQuoteIsAnError) {
  for (const char* line : {"choose \"/tmp/a.wav", R"(x "ends in an escaped quote\")", "x \""}) {
    const ScriptWords split = splitScriptLine(line);
    EXPECT_NE(split.error, "") << line;
    EXPECT_TRUE(split.words.empty()) << line;
  }
}

}  // namespace
}  // namespace marivel::batch
