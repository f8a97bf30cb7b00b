// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// marivel-batch as separate processes: two at once on one program directory, and under the
// limits and pipes a user's shell may give it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "BatchProcess.h"
#include "scripted/Sha256.h"
#include "support/TempDir.h"
#include "support/UnwrittenPipe.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class BatchProcesses : public ::testing::Test {
 protected:
  // large.wav: 48 MiB of 8-bit samples at 4.8 million per second, ten seconds.
  static constexpr std::uint32_t LargeRate = 4800000, Bytes = 10 * LargeRate;
  bool writeLargeSound() const {
    const std::vector<std::uint8_t> samples(Bytes, 100);
    const WaveFormat format{1, 1, LargeRate, LargeRate, 1, 8, 0};
    return writeWaveFile(dir.file("large.wav"), format, samples.data(), Bytes).ok;
  }

  std::string writeScript(const std::string& name, const std::string& text) const {
    writeFile(dir.file(name), {text.begin(), text.end()});
    return dir.file(name);
  }

  static std::vector<std::string> playedHashes(const std::string& out) {
    std::vector<std::string> hashes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t at = line.find(R"("sha256":")");
      if (line.find(R"({"event":"play")") == 0 && at != std::string::npos)
        hashes.push_back(line.substr(at + 10, 64));
    }
    return hashes;
  }

  static std::string hashOfFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = readFile(path);
    return sha256Hex(bytes.data(), bytes.size());
  }

  TempDir dir;
};

// Two programs on one program directory save and play at once. Each saved file is its own
// document (as dumped right after), and each PLAY plays its own sound: the first PLAY after
// the save plays what the save left built, the second the same again.
TEST_F(BatchProcesses, TwoAtOnceEachSaveAndPlayTheirOwnSound) {
  constexpr int Rounds = 40;
  std::vector<std::string> scripts;
  for (const char* name : {"a", "b"}) {
    std::string text;
    for (int i = 0; i < Rounds; ++i) {
      // Different lengths in the two programs (long sounds, so that the writes overlap).
      const int length = name[0] == 'a' ? 50 + i % 25 : 76 + i % 25;
      const std::string saved = dir.file(std::string(name) + std::to_string(i));
      text += "scroll SBlong " + std::to_string(length) + "\nclick Button7\nchoose " + saved +
              ".wav\nmenu SaveAs1\nclick Button3\nclick Button3\ndump current " + saved +
              "-document.wav\n";
    }
    scripts.push_back(writeScript(std::string(name) + ".txt", text));
  }
  BatchProcess a(dir.dir(), scripts[0], {}), b(dir.dir(), scripts[1], {});
  const BatchProcess::Finished endA = a.wait(), endB = b.wait();

  for (const auto& [name, end] : {std::pair{"a", &endA}, std::pair{"b", &endB}}) {
    ASSERT_EQ(end->exitStatus, 0) << name << ": " << end->err;
    const std::vector<std::string> played = playedHashes(end->out);
    ASSERT_EQ(played.size(), 2u * Rounds) << name;
    int wrong = 0;
    for (int i = 0; i < Rounds; ++i) {
      const std::string saved = dir.file(name + std::to_string(i));
      const std::vector<std::uint8_t> document = readFile(saved + "-document.wav");
      ASSERT_GT(document.size(), 44u);
      if (readFile(saved + ".wav") != document) ++wrong;
      const std::string own = hashOfFile(saved + "-document.wav");
      if (played[2 * i] != own || played[2 * i + 1] != own) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << name << ": saves or plays that were not its own";
  }
  // The second program's own scratch file went with it; tmp.wav stays.
  std::vector<std::string> scratchFiles;
  for (const auto& entry : std::filesystem::directory_iterator(dir.dir())) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("tmp", 0) == 0) scratchFiles.push_back(file);
  }
  EXPECT_EQ(scratchFiles, std::vector<std::string>{"tmp.wav"});
}

// A reader that has gone (| grep -q) stops no later line: the save after the prints still
// happens, and the lost output makes the exit status 1.
TEST_F(BatchProcesses, AClosedOutputStopsNoLaterLine) {
  const std::string script =
      writeScript("s.txt", "print state\nprint state\nscroll SBlong 3\nchoose " +
                               dir.file("late.wav") + "\nmenu SaveAs1\n");
  BatchProcess::Options options;
  options.readerGone = true;
  BatchProcess program(dir.dir(), script, options);
  const BatchProcess::Finished end = program.wait();
  EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
  EXPECT_EQ(end.exitStatus, 1);
  EXPECT_THAT(end.err, HasSubstr("cannot write the output"));
  const std::vector<std::uint8_t> silence(11025, 128);
  EXPECT_EQ(readFile(dir.file("late.wav")), encodeWave(NewSoundFormat, silence.data(), 11025));
}

// Named pipes where a script imports and loads a curve: both are refused at once, each
// with its message, and the script goes on.
TEST_F(BatchProcesses, NamedPipesAreRefusedAtOnceByImportAndCurveLoad) {
  const UnwrittenPipe sound(dir.file("sound.wav")), curve(dir.file("shape.mvcurve"));
  ASSERT_TRUE(sound.made() && curve.made());
  const std::string script =
      writeScript("s.txt", "import " + sound.path() + "\nanswer ok\ncurve load " + curve.path() +
                               "\nprint Label9\n");
  BatchProcess program(dir.dir(), script, {});
  const BatchProcess::Finished end = program.wait();
  EXPECT_FALSE(sound.readerWaited());
  EXPECT_FALSE(curve.readerWaited());
  EXPECT_EQ(end.exitStatus, 1) << "the failed import";
  EXPECT_THAT(end.out, HasSubstr(R"(取り込めませんでした。\r通常のファイルではありません")"));
  EXPECT_THAT(end.out, HasSubstr(R"(ファイルのオープンに失敗しました。")"));
  EXPECT_THAT(end.out, HasSubstr(R"({"event":"print","name":"Label9")"));
}

// Under a file size limit a long write fails like a full disk: reported as a message, the
// script goes on, and the failed save makes the exit status 1 at the end.
TEST_F(BatchProcesses, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  const std::string script =
      writeScript("s.txt", "scroll SBlong 100\nclick Button7\nchoose " + dir.file("big.wav") +
                               "\nanswer ok\nmenu SaveAs1\nprint Label9\n");
  BatchProcess::Options options;
  options.fileSizeLimit = 50000;
  BatchProcess program(dir.dir(), script, options);
  const BatchProcess::Finished end = program.wait();
  EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
  EXPECT_EQ(end.exitStatus, 1);
  EXPECT_THAT(end.out, HasSubstr("保存できませんでした。"));
  EXPECT_THAT(end.out, HasSubstr(": ファイルが大きすぎます"));
  EXPECT_THAT(end.out, HasSubstr(R"({"event":"print","name":"Label9","caption":"10秒")"));
  EXPECT_THAT(end.err, HasSubstr("a save failed"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("big.wav")));
}

// With little memory to spare an Apply, Undo and Redo of a large sound still happen whole:
// the sound replaced goes to the history without a copy.
TEST_F(BatchProcesses, AnApplyOfALargeSoundNeedsNoCopyForItsUndo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  ASSERT_TRUE(writeLargeSound());
  const std::string script = writeScript(
      "s.txt", "scroll SBlong 90\nclick Button7\nmenu Undo1\nmenu Redo1\nprint state\n");
  // Room for the program, the sound and the one built from it, but not for a third copy.
  const rlim_t room = rlim_t(64) << 20;
  BatchProcess::Options options;
  options.memoryLimit = room + 2 * rlim_t(Bytes) + rlim_t(Bytes) / 2;
  options.arguments = {dir.file("large.wav")};
  BatchProcess program(dir.dir(), script, options);
  const BatchProcess::Finished end = program.wait();
  EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
  ASSERT_EQ(end.exitStatus, 0) << end.err;
  EXPECT_THAT(end.out, HasSubstr(R"("samples":43200000,)"));
  EXPECT_THAT(end.out, HasSubstr(R"("UndoSteps":1,"RedoSteps":0)"));
}

// When memory is short an Apply drops the oldest undo steps to make room instead of being
// refused, and says so once. Reading a sound that memory cannot hold says that, not that the
// file could not be opened.
TEST_F(BatchProcesses, ShortOfMemoryAppliesDropOldUndoStepsAndReadsSaySo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  ASSERT_TRUE(writeLargeSound());
  const rlim_t room = rlim_t(64) << 20;
  const std::string dropped =
      "メモリが足りないため、古い「元に戻す」の手順を捨てて場所を空けました。";
  {
    std::string text = "scroll SBlong 90\n";
    for (int i = 0; i < 6; ++i) text += "click Button7\n";
    const std::string script = writeScript("apply.txt", text + "print state\n");
    // Room for the sound, the one built and about two undo steps.
    BatchProcess::Options options;
    options.memoryLimit = room + 4 * rlim_t(Bytes);
    options.arguments = {dir.file("large.wav")};
    const BatchProcess::Finished end = BatchProcess(dir.dir(), script, options).wait();
    ASSERT_EQ(end.exitStatus, 0) << "an Apply was refused: " << end.err;
    const std::size_t notice = end.out.find(dropped);
    ASSERT_NE(notice, std::string::npos) << end.out;
    EXPECT_EQ(end.out.find(dropped, notice + 1), std::string::npos) << "said once";
    EXPECT_THAT(end.out, HasSubstr(R"("samples":43200000,)"));
    EXPECT_THAT(end.out, ::testing::ContainsRegex(R"("UndoSteps":[1-4],)"));
  }
  const std::string script = writeScript("open.txt", "answer ok\nprint state\n");
  // Room for the program, not for the sound besides it.
  BatchProcess::Options options;
  options.memoryLimit = rlim_t(Bytes);
  options.arguments = {dir.file("large.wav")};
  const BatchProcess::Finished end = BatchProcess(dir.dir(), script, options).wait();
  ASSERT_EQ(end.exitStatus, 0) << end.err;
  EXPECT_THAT(end.out, HasSubstr("メモリが足りないため、ファイルを開けませんでした。"));
  EXPECT_THAT(end.out, Not(HasSubstr("ファイルのオープンに失敗しました。")));
}

}  // namespace
}  // namespace marivel::testing
