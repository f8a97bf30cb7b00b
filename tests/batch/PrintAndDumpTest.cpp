// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Scripts run in-process: what print and dump give.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "BatchRunFixture.h"
#include "PngDecode.h"
#include "overview/IndexedBitmap.h"
#include "support/OtherUser.h"

namespace marivel::batch {
namespace {

// ---------------------------------------------------------------- print NAME

struct PrintCase {
  const char* script;
  const char* line;
};
std::ostream& operator<<(std::ostream& os, const PrintCase& c) { return os << oneLine(c.script); }

class PrintLines : public BatchRun, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintLines, GiveWhatAppliesToTheControl) {
  const Output output = run(GetParam().script);
  ASSERT_EQ(output.status, 0) << output.err;
  ASSERT_FALSE(output.lines.empty());
  EXPECT_EQ(output.lines.back(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PrintLines,
    ::testing::Values(
        PrintCase{
            "print SBHensyu",
            R"({"event":"print","name":"SBHensyu","position":10,"min":1,"max":100,"visible":true})"},
        PrintCase{
            "print bit",
            R"({"event":"print","name":"bit","caption":"16Bit","checked":false,"visible":true})"},
        PrintCase{
            "click bit\nprint bit",
            R"({"event":"print","name":"bit","caption":"16Bit","checked":true,"visible":true})"},
        PrintCase{
            "print Button3",
            R"({"event":"print","name":"Button3","caption":"PLAY","visible":true,"hint":"現在のデータを再生"})"},
        // Its hint is never shown.
        PrintCase{"print Button8",
                  R"({"event":"print","name":"Button8","caption":"sin","visible":true})"},
        PrintCase{
            "click SpeedButton1\nprint SpeedButton1",
            R"({"event":"print","name":"SpeedButton1","down":true,"visible":true,"hint":"重ね表示"})"},
        PrintCase{"type SpinEdit1 80\nprint SpinEdit1",
                  R"({"event":"print","name":"SpinEdit1","text":"80","visible":true})"},
        PrintCase{"print Undo1",
                  R"j({"event":"print","name":"Undo1","caption":"元に戻す(&U)","enabled":false})j"},
        PrintCase{
            "scroll SBlong 5\nclick Button7\nprint Undo1",
            R"j({"event":"print","name":"Undo1","caption":"元に戻す(&U)","enabled":true})j"}));

// ---------------------------------------------------------------- dump

TEST_F(BatchRun, DumpWritesTheSoundsAndChangesNothingElse) {
  const Output output =
      run("scroll SBlong 3\nclick Button9\nprint state\n"
          "dump work {dir}work.wav\ndump current {dir}current.wav\nprint state\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_EQ(readFile(dir.file("work.wav")), newSoundFile(3307));
  EXPECT_EQ(readFile(dir.file("current.wav")), newSoundFile(11025));
  EXPECT_EQ(readFile(dir.file("tmp.wav")), newSoundFile(3307));
  // Both prints are the last two lines and alike: the dumps printed and changed nothing.
  ASSERT_GE(output.lines.size(), 2u);
  EXPECT_THAT(output.lines.back(), HasSubstr(R"("ScratchState":"ssLength")"));
  EXPECT_EQ(output.lines[output.lines.size() - 2], output.lines.back());
}

// A discard frees the work sound's bytes and gives it the current format; its counts stay
// those of what was built, and a dump of it holds no samples.
TEST_F(BatchRun, ADiscardedWorkSoundKeepsTheCountsOfWhatWasBuilt) {
  const Output output =
      run("click s4\nclick bit\nclick Button1\nscroll SBlong 3\nprint state\n"
          "dump work {dir}work.wav\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(output.lines.back(),
              HasSubstr(R"("Work":{"hasBytes":false,"format":{"wFormatTag":1,"nChannels":1,)"
                        R"("nSamplesPerSec":11025,"nAvgBytesPerSec":11025,"nBlockAlign":1,)"
                        R"("wBitsPerSample":8},"samples":44100,"bytes":88200,"duration":1})"));
  EXPECT_EQ(readFile(dir.file("work.wav")), newSoundFile(0));
}

TEST_F(BatchRun, AFailedDumpLeavesNothingHalfWritten) {
  // The target is a directory: nothing can replace it, and nothing is left beside it.
  ASSERT_EQ(::mkdir(dir.file("picture.png").c_str(), 0755), 0);
  const Output output = run("dump Image1 {dir}picture.png\n");
  EXPECT_EQ(output.status, 1);
  EXPECT_THAT(output.err, StartsWith("marivel-batch: line 1: cannot write"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.dir())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("picture.png", "tmp.wav"));
}

// The pictures as PNG: Image1 and Image2 as the window shows them, the overview bitmap
// through its colour table.
TEST_F(BatchRun, DumpedPicturesDecodeToTheWindowsPictures) {
  // A rising ramp: the overview is not the same upside down, so a flipped row order shows.
  std::vector<std::uint8_t> ramp(11025);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = std::uint8_t(i * 256 / ramp.size());
  const std::string file = dir.file("ramp.wav");
  writeFile(file, encodeWave(NewSoundFormat, ramp.data(), std::uint32_t(ramp.size())));

  std::ostringstream out;
  BatchSession session({file}, out);
  session.run("dump Image1 " + dir.file("1.png"));
  session.run("dump Image2 " + dir.file("2.png"));
  session.run("dump OverviewBitmap " + dir.file("o.png"));

  const auto pixelOf = [](const testing::DecodedPng& png, int x, int y) {
    const std::size_t at = (std::size_t(y) * png.width + x) * 3;
    return rgb(png.rgb[at], png.rgb[at + 1], png.rgb[at + 2]);
  };
  // Checks every pixel; true when the picture is the same upside down.
  const auto expectSame = [&](const std::string& path, int width, int height, auto expected) {
    const testing::DecodedPng png = testing::decodePng(readFile(path));
    EXPECT_EQ(png.error, "") << path;
    if (!png.error.empty() || png.width != std::uint32_t(width) ||
        png.height != std::uint32_t(height)) {
      ADD_FAILURE() << path << " is " << png.width << " x " << png.height;
      return true;
    }
    bool symmetric = true;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(pixelOf(png, x, y), expected(x, y)) << path << " " << x << "," << y;
        symmetric = symmetric && pixelOf(png, x, y) == pixelOf(png, x, height - 1 - y);
      }
    }
    return symmetric;
  };
  const MainForm& form = session.form();
  EXPECT_FALSE(expectSame(dir.file("1.png"), 417, 105,
                          [&](int x, int y) { return form.overview().picture().pixel(x, y); }));
  EXPECT_FALSE(expectSame(dir.file("o.png"), 417, 105, [&](int x, int y) {
    const IndexedPicture overview = form.overview().bitmap().picture();
    return overview.colours[overview.topRow[std::ptrdiff_t(y) * overview.rowStep + x]];
  }));
  expectSame(dir.file("2.png"), 255, 99,
             [&](int x, int y) { return form.curveEditor().picture().pixel(x, y); });
}

// ---------------------------------------------------------------- writers and links

// Every writer a script reaches refuses another user's link in a folder that others can
// write, says so naming the link, and leaves the file it points to as it was.
struct WriterCase {
  const char* name;
  const char* script;  // {link} is the planted link
  const char* report;  // what tells of the refusal (in the output or on standard error)
};

class LinkedTargets : public BatchRun, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(LinkedTargets, AnotherUsersLinkInAnOpenFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
  testing::TempDir open, mine;
  ASSERT_EQ(::chmod(open.dir().c_str(), 0777), 0);
  const std::string victim = mine.file("important.wav"), link = open.file("out.wav");
  const std::vector<std::uint8_t> precious = newSoundFile(7);
  writeFile(victim, precious);
  ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
  ASSERT_EQ(::lchown(link.c_str(), testing::otherUser().uid, testing::otherUser().gid), 0);

  std::string script = GetParam().script;
  script.replace(script.find("{link}"), 6, link);
  const Output output = run(script);
  EXPECT_EQ(readFile(victim), precious);
  EXPECT_THAT(output.all + output.err, HasSubstr(link + ": " + GetParam().report));
  EXPECT_EQ(output.status, 1) << "a refused write is a failure";
}

INSTANTIATE_TEST_SUITE_P(
    Writers, LinkedTargets,
    ::testing::Values(
        WriterCase{"SaveAs", "answer ok\nchoose {link}\nmenu SaveAs1\n",
                   "ほかのユーザーも書き込めるフォルダにある、ほかのユーザーのリンクです"},
        WriterCase{"Export", "export {link} wav\n",
                   "ほかのユーザーも書き込めるフォルダにある、ほかのユーザーのリンクです"},
        WriterCase{"CurveSave", "answer ok\ncurve save {link}\n",
                   "ほかのユーザーも書き込めるフォルダにある、ほかのユーザーのリンクです"},
        WriterCase{"DumpSound", "dump current {link}\n",
                   "another user's link in a folder that other users can write"},
        WriterCase{"DumpPicture", "dump Image2 {link}\n",
                   "another user's link in a folder that other users can write"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marivel::batch
