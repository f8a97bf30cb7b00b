// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The curve and wait verbs, print status, and the window's comforts as scripts reach them.
#include "BatchRunFixture.h"

namespace marivel::batch {
namespace {

struct ShapeVerbCase {
  const char* word;
  const char* points;  // of a curve of 4 points
};
std::ostream& operator<<(std::ostream& os, const ShapeVerbCase& c) { return os << c.word; }

class CurveShapeVerb : public BatchRun, public ::testing::WithParamInterface<ShapeVerbCase> {};

TEST_P(CurveShapeVerb, FillsTheCurrentPointCount) {
  const Output output = run(std::string("type SpinEdit1 4\nleave SpinEdit1\ncurve ") +
                            GetParam().word + "\nprint state\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(lineWith(output, "\"state\""),
              HasSubstr(std::string("\"PointCount\":4,\"Points\":") + GetParam().points));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CurveShapeVerb,
                         ::testing::Values(ShapeVerbCase{"saw-up", "[0,33,66,99]"},
                                           ShapeVerbCase{"saw-down", "[99,66,33,0]"},
                                           ShapeVerbCase{"triangle", "[0,50,99,50]"},
                                           ShapeVerbCase{"square", "[99,99,0,0]"},
                                           ShapeVerbCase{"attack", "[0,"},
                                           ShapeVerbCase{"decay", "[99,"}));

TEST_F(BatchRun, CurveSaveAndLoadKeepACurveInTheDocumentedFile) {
  const Output output =
      run("type SpinEdit1 4\nleave SpinEdit1\ncurve saw-up\ncurve save {dir}c.mvcurve\n"
          "type SpinEdit1 10\nleave SpinEdit1\ncurve random\ncurve load {dir}c.mvcurve\n"
          "print state\nprint SpinEdit1\n");
  ASSERT_EQ(output.status, 0) << output.err;
  const std::vector<std::uint8_t> file = readFile(dir.file("c.mvcurve"));
  EXPECT_EQ(std::string(file.begin(), file.end()), "marivel-curve 1\npoints 4\n0 33 66 99\n");
  EXPECT_THAT(lineWith(output, "\"state\""), HasSubstr("\"PointCount\":4,\"Points\":[0,33,66,99]"));
  EXPECT_THAT(lineWith(output, "SpinEdit1"), HasSubstr("\"text\":\"4\""));
}

TEST_F(BatchRun, ABadCurveFileIsAMessageThatNeedsItsAnswer) {
  writeFile(dir.file("bad.mvcurve"), {'x'});
  const Output answered = run("answer ok\ncurve load {dir}bad.mvcurve\n");
  EXPECT_EQ(answered.status, 0);
  EXPECT_THAT(lineWith(answered, "message"), HasSubstr("曲線ファイルではありません。"));
  const Output unanswered = run("curve load {dir}bad.mvcurve\n");
  EXPECT_EQ(unanswered.status, 2);
}

TEST_F(BatchRun, WaitLetsPlaybackGoOnAndTheCursorFollowIt) {
  const Output output = run("click Button3\nwait 500\nprint status\nwait 600\nprint status\n");
  ASSERT_EQ(output.status, 0) << output.err;
  ASSERT_GE(output.lines.size(), 2u);
  const std::string& during = output.lines.end()[-2];
  const std::string& after = output.lines.back();
  // Sample index 5512 of 11025 stands at column 5512 * 416 / 11024 = 208.
  EXPECT_THAT(during, HasSubstr("\"playing\":\"再生 0.50秒\""));
  EXPECT_THAT(during, HasSubstr("\"PlayCursor\":208"));
  EXPECT_THAT(after, HasSubstr("\"playing\":\"\""));
  EXPECT_THAT(after, HasSubstr("\"PlayCursor\":null"));
}

TEST_F(BatchRun, StopEndsWhatPlays) {
  const Output output = run("click Button3\nwait 100\nmenu Stop1\nprint status\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_EQ(output.lines.end()[-2], "{\"event\":\"stop\"}");
  EXPECT_THAT(output.lines.back(), HasSubstr("\"PlayCursor\":null"));
}

TEST_F(BatchRun, PlayOnChangeTestsOnceTheChangeHasRestedForItsTime) {
  const Output output =
      run("menu PlayOnChange1\nprint PlayOnChange1\nscroll SBlong 5\nwait 100\nprint state\n"
          "wait 150\nprint state\nwait 1000\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(lineWith(output, "PlayOnChange1"), HasSubstr("\"checked\":true"));
  std::size_t plays = 0;
  for (const std::string& line : output.lines) plays += line.find("\"play\"") != std::string::npos;
  EXPECT_EQ(plays, 1u);
  const auto states = std::count_if(output.lines.begin(), output.lines.end(), [](auto& line) {
    return line.find("\"state\"") != std::string::npos;
  });
  ASSERT_EQ(states, 2);
  EXPECT_THAT(lineWith(output, "\"state\""), HasSubstr("\"ScratchState\":\"ssNone\""));
  EXPECT_THAT(output.lines.back(), HasSubstr("\"ScratchState\":\"ssLength\""));
}

TEST_F(BatchRun, PrintStatusNamesTheUndoAndTheSelection) {
  const Output output = run("scroll SBlong 5\nclick Button7\nprint status\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(output.lines.back(),
              HasSubstr("\"selection\":\"選択 1–5512 (5512) 0.00000–0.49995秒 (0.49995秒)\""));
  EXPECT_THAT(output.lines.back(), HasSubstr("\"Undo1\":\"長さの適用を元に戻す(&U)\""));
  EXPECT_THAT(output.lines.back(), HasSubstr("\"history\":\"元に戻す: 長さの適用\""));
  EXPECT_THAT(output.lines.back(), HasSubstr("\"StatusBar\":true,\"PlayOnChange\":false"));
}

TEST_F(BatchRun, TheNewVerbsSayHowTheyAreUsed) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"curve sine\n", "line 1: usage: curve saw-up|"},
      {"curve save\n", "line 1: usage: curve saw-up|"},
      {"curve\n", "line 1: usage: curve saw-up|"},
      {"wait -5\n", "line 1: usage: wait MS"},
      {"wait soon\n", "line 1: bad number \"soon\""},
  };
  for (const auto& c : cases) {
    const Output output = run(c.script);
    EXPECT_EQ(output.status, 2) << c.script;
    EXPECT_THAT(output.err, StartsWith(std::string("marivel-batch: ") + c.error)) << c.script;
  }
}

}  // namespace
}  // namespace marivel::batch
