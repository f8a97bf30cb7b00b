// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Generation through marivel-batch: the steps a generation saves, run as a script in another
// process, make the same bytes; the generate and mutate verbs and what they show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BatchProcess.h"
#include "operations/Generation.h"
#include "support/TempDir.h"
#include "wavefile/WaveReader.h"

namespace marivel::testing {
namespace {

using ::testing::HasSubstr;

// Runs scripts in separate marivel-batch processes and compares the sounds they dump, byte for
// byte. run() writes the script into the shared temporary directory, starts a process on it and
// waits for its end; samplesOf() reads a dumped sound back. Because the directory outlives each
// process, the steps saved by one run can become the script of the next. Further tests hold a
// dumped sound against the same generation done in process and check that bad words are refused.
class GenerateScript : public ::testing::Test {
 protected:
  BatchProcess::Finished run(const std::string& name, const std::string& text) const {
    writeFile(dir.file(name), {text.begin(), text.end()});
    BatchProcess process(dir.dir(), dir.file(name), {});
    return process.wait();
  }

  std::vector<std::uint8_t> samplesOf(const std::string& name) const {
    const WaveReadResult read = readWaveFile(dir.file(name));
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a
    // function that gives one; after a failure the caller still gets whatever bytes there are.
    EXPECT_EQ(read.status, WaveReadStatus::Loaded) << name;
    return read.bytes;
  }

  TempDir dir;
};

struct Made {
  const char* verbs;  // what comes before the save of the steps
  // Goes directly in front of the verbs, so each click needs its own line break at the end.
  const char* format;
};

TEST_F(GenerateScript, TheSavedStepsRebuildEveryCategoryBitForBit) {
  const char* const categories[] = {"coin", "laser", "explosion", "powerup",
                                    "hit",  "jump",  "blip",      "random"};
  for (const char* category : categories) {
    SCOPED_TRACE(category);
    // At 44100 per second and 16 bits, and a variation at 22050 per second and 8 bits.
    for (const Made& made : {Made{"generate {c} 4242", "click s4\nclick bit\n"},
                             Made{"generate {c} 17\nmutate 99", "click s2\n"}}) {
      std::string verbs = made.verbs;
      // "generate {c} 4242" becomes "generate coin 4242". The verbs must hold {c}, because replace
      // throws when find has no position to give.
      verbs.replace(verbs.find("{c}"), 3, category);
      // The path is chosen before the menu command that uses it. It is given without an extension,
      // and the steps are then read from steps.txt.
      const BatchProcess::Finished first = run(
          "make.txt", std::string(made.format) + verbs + "\ndump current " + dir.file("made.wav") +
                          "\nchoose " + dir.file("steps") + "\nmenu SaveSteps1\nprint status\n");
      ASSERT_EQ(first.exitStatus, 0) << first.err;
      const std::vector<std::uint8_t> script = readFile(dir.file("steps.txt"));
      // The new process gets nothing but the saved steps and one dump. The format clicks are not
      // repeated, so the steps themselves have to bring back the rate and the sample size.
      const BatchProcess::Finished again =
          run("again.txt", std::string(script.begin(), script.end()) + "dump current " +
                               dir.file("again.wav") + "\n");
      ASSERT_EQ(again.exitStatus, 0) << again.err;
      const std::vector<std::uint8_t> sound = samplesOf("made.wav");
      // Two empty sounds would be equal too, so the sound must have some length before the
      // comparison means anything.
      EXPECT_GT(sound.size(), 1000u);
      EXPECT_EQ(sound, samplesOf("again.wav"));
    }
  }
}

TEST_F(GenerateScript, TheVerbsNameTheStepAndShowTheSeed) {
  // The dump stands before mutate, so laser.wav holds the generated laser and not its variation.
  const BatchProcess::Finished end =
      run("g.txt", "click s4\nclick bit\ngenerate laser 77\nprint status\ndump current " +
                       dir.file("laser.wav") + "\nmutate 5\nprint status\nprint Image2\n");
  ASSERT_EQ(end.exitStatus, 0) << end.err;
  EXPECT_THAT(
      end.out,
      HasSubstr(R"("history":"元に戻す: レーザーを生成","generated":"レーザー シード 77")"));
  EXPECT_THAT(
      end.out,
      HasSubstr(R"("history":"元に戻す: 変化を生成","generated":"レーザーの変化 シード 5")"));
  // The same sound the steps give in process.
  const SoundSlot sound =
      runGeneration(generationSteps(drawGeneration(SoundCategory::Laser, 77), 44100, true));
  // The 44100 and true passed above stand for the script's click s4 and click bit; other values
  // would give other bytes.
  EXPECT_EQ(samplesOf("laser.wav"), *sound.bytes());
}

TEST_F(GenerateScript, BadWordsAreScriptErrors) {
  for (const char* line :
       {"generate thunder", "generate coin -1", "mutate", "period 20 5", "period 10 101",
        "curve points 5", "curve points 1 100", "noise-seed x"}) {
    SCOPED_TRACE(line);
    // Every bad line gets a process of its own, because a script ends at its first error and the
    // lines after it would go untested.
    const BatchProcess::Finished end = run("bad.txt", std::string(line) + "\n");
    EXPECT_EQ(end.exitStatus, 2);
    EXPECT_THAT(end.err, HasSubstr("line 1"));
  }
}

}  // namespace
}  // namespace marivel::testing
