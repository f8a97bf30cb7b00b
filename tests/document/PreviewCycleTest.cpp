// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "document/PreviewCycle.h"
#include "support/Sounds.h"
#include "support/TempDir.h"
#include "wavefile/WaveReader.h"

namespace marivel {
namespace {

using testing::soundOf;

// Records what the cycle asks of playback: "stop", or "play <path>".
class RecordingPlayback final : public Playback {
 public:
  void play(const std::string& path) override { calls.push_back("play " + path); }
  void stop() override { calls.push_back("stop"); }
  std::vector<std::string> calls;
};

class PreviewCycleTest : public ::testing::Test {
 protected:
  PreviewCycleTest() { preview.takeScratchFile(dir.dir()); }
  // Counts the builds, so that a result that is built already is seen not to be built again.
  PreviewCycle::Build builder(std::uint8_t value) {
    return [this, value] {
      ++builds;
      return soundOf(4, value);
    };
  }
  std::vector<std::uint8_t> scratchSamples() { return readWaveFile(dir.file("tmp.wav")).bytes; }

  testing::TempDir dir;
  RecordingPlayback playback;
  PreviewCycle preview{playback};
  int builds = 0;
};

TEST_F(PreviewCycleTest, TestBuildsOncePlaysTheScratchFileAndStopsFirst) {
  EXPECT_EQ(preview.test(BuiltResult::Length, builder(7)), PreviewOutcome::Done);
  EXPECT_EQ(preview.test(BuiltResult::Length, builder(9)), PreviewOutcome::Done);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(scratchSamples(), ByteBlock(4, 7));
  const std::string play = "play " + dir.file("tmp.wav");
  EXPECT_EQ(playback.calls, (std::vector<std::string>{"stop", "stop", play, "stop", play}));
  EXPECT_EQ(preview.document().builtResult(), BuiltResult::Length);

  // Another kind of result is built anew.
  preview.test(BuiltResult::Conversion, builder(9));
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(scratchSamples(), ByteBlock(4, 9));
}

TEST_F(PreviewCycleTest, ApplyCommitsRecordsForUndoAndLeavesTheDocumentUnsaved) {
  ASSERT_EQ(preview.apply(BuiltResult::CurveEdit, builder(3), false, "波形の適用"),
            PreviewOutcome::Done);
  EXPECT_EQ(*preview.current().bytes(), ByteBlock(4, 3));
  EXPECT_FALSE(preview.document().saved());
  EXPECT_EQ(preview.document().builtResult(), BuiltResult::None);
  EXPECT_FALSE(preview.document().built().hasBytes());
  ASSERT_TRUE(preview.history().canUndo());

  ASSERT_EQ(preview.undo(), PreviewOutcome::Done);
  EXPECT_FALSE(preview.current().hasBytes() && !preview.current().bytes()->empty());
  EXPECT_FALSE(preview.document().saved());
  ASSERT_EQ(preview.redo(), PreviewOutcome::Done);
  EXPECT_EQ(*preview.current().bytes(), ByteBlock(4, 3));
  EXPECT_EQ(preview.redo(), PreviewOutcome::Nothing) << "nothing more to bring again";
}

TEST_F(PreviewCycleTest, ABuildWithoutMemoryLeavesNothingBuiltAndPlaysNothing) {
  const PreviewCycle::Build failing = []() -> SoundSlot { throw std::bad_alloc(); };
  EXPECT_EQ(preview.test(BuiltResult::Length, failing), PreviewOutcome::OutOfMemory);
  EXPECT_EQ(preview.apply(BuiltResult::Length, failing, false, "長さの適用"),
            PreviewOutcome::OutOfMemory);
  EXPECT_EQ(preview.document().builtResult(), BuiltResult::None);
  EXPECT_FALSE(preview.history().canUndo());
  EXPECT_TRUE(preview.document().saved());
  for (const std::string& call : playback.calls) EXPECT_EQ(call, "stop");
}

// The build finds room only while the history holds at most two steps: the oldest steps go,
// one by one and no more than needed, and the Apply is done. A build that finds no room even
// with the history empty is refused, the history gone, redo steps too.
TEST_F(PreviewCycleTest, AnApplyShortOfMemoryDropsTheOldestStepsBeforeItIsRefused) {
  for (std::uint8_t i = 1; i <= 5; ++i) preview.apply(BuiltResult::Length, builder(i), false, "a");
  ASSERT_EQ(preview.history().undoSteps(), 5u);
  const PreviewCycle::Build roomForTwo = [&] {
    if (preview.history().undoSteps() > 2) throw std::bad_alloc();
    return soundOf(4, 9);
  };
  ASSERT_EQ(preview.apply(BuiltResult::Length, roomForTwo, false, "b"), PreviewOutcome::Done);
  EXPECT_EQ(*preview.current().bytes(), ByteBlock(4, 9));
  EXPECT_EQ(preview.stepsDroppedForMemory(), 3u);
  EXPECT_EQ(preview.history().undoSteps(), 3u) << "two kept and the one of this Apply";
  for (std::uint8_t expected : {5, 4, 3}) {
    ASSERT_EQ(preview.undo(), PreviewOutcome::Done);
    EXPECT_EQ((*preview.current().bytes())[0], expected);
  }
  EXPECT_EQ(preview.undo(), PreviewOutcome::Nothing) << "steps 1 and 2 were dropped";

  const PreviewCycle::Build never = []() -> SoundSlot { throw std::bad_alloc(); };
  const ByteBlock before = *preview.current().bytes();
  EXPECT_EQ(preview.apply(BuiltResult::Length, never, false, "c"), PreviewOutcome::OutOfMemory);
  EXPECT_EQ(*preview.current().bytes(), before) << "the refused Apply changed nothing else";
  EXPECT_FALSE(preview.history().canUndo());
  EXPECT_FALSE(preview.history().canRedo()) << "the redo steps went too";
  EXPECT_EQ(preview.stepsDroppedForMemory(), 6u);
}

// The window asks builds to leave room for it: a build after which that room could not be
// had counts as one without memory, and nothing stays built.
TEST_F(PreviewCycleTest, ABuildThatLeavesNoRoomToSpareCountsAsOneWithoutMemory) {
  struct Case {
    std::size_t spare;
    PreviewOutcome outcome;
  };
  // More than a process can ever map; a page.
  for (const Case c : {Case{std::size_t(1) << 60, PreviewOutcome::OutOfMemory},
                       Case{4096, PreviewOutcome::Done}}) {
    testing::TempDir own;
    PreviewCycle cycle(playback, c.spare);
    cycle.takeScratchFile(own.dir());
    EXPECT_EQ(cycle.test(BuiltResult::Length, builder(1)), c.outcome) << c.spare;
    EXPECT_EQ(cycle.document().built().hasBytes(), c.outcome == PreviewOutcome::Done);
    EXPECT_EQ(cycle.apply(BuiltResult::CurveEdit, builder(2), false, "a"), c.outcome);
  }
}

TEST_F(PreviewCycleTest, AnUnwritableScratchFileIsSaidNotPlayedAndBuiltAgainNextTime) {
  preview.takeScratchFile(dir.file("missing/"));
  EXPECT_EQ(preview.test(BuiltResult::Length, builder(1)), PreviewOutcome::ScratchUnwritable);
  EXPECT_FALSE(preview.scratchFailure().ok);
  EXPECT_EQ(preview.document().builtResult(), BuiltResult::None);
  preview.test(BuiltResult::Length, builder(1));
  EXPECT_EQ(builds, 2);
  for (const std::string& call : playback.calls) EXPECT_EQ(call, "stop");
}

TEST_F(PreviewCycleTest, SaveWritesTheDocumentsOwnBytesAndTheScratchFileReadyToPlay) {
  preview.apply(BuiltResult::Length, builder(5), false, "長さの適用");
  const std::string target = dir.file("saved.wav");
  ASSERT_TRUE(preview.saveCurrentTo(target).ok);
  EXPECT_EQ(readWaveFile(target).bytes, ByteBlock(4, 5));
  EXPECT_EQ(scratchSamples(), ByteBlock(4, 5));
  EXPECT_EQ(preview.document().builtResult(), BuiltResult::PlayCopy);

  // Without a scratch file the save still writes the document; nothing is ready to play.
  preview.takeScratchFile(dir.file("missing/"));
  const std::string other = dir.file("other.wav");
  EXPECT_TRUE(preview.saveCurrentTo(other).ok);
  EXPECT_EQ(readWaveFile(other).bytes, ByteBlock(4, 5));
  EXPECT_EQ(preview.document().builtResult(), BuiltResult::None);
  EXPECT_FALSE(preview.saveCurrentTo(dir.file("missing/x.wav")).ok);
}

TEST_F(PreviewCycleTest, AnOpenedSoundIsTakenOverSavedAndWithoutHistory) {
  preview.apply(BuiltResult::Length, builder(5), false, "長さの適用");
  const WaveFormat sixteen{1, 1, 22050, 44100, 2, 16, 0};
  preview.holdBuilt(SoundSlot(sixteen, ByteBlock(6, 1)));
  preview.openHeld();
  EXPECT_EQ(preview.current().format(), sixteen);
  EXPECT_EQ(preview.current().sampleCount(), 3);
  EXPECT_TRUE(preview.document().saved());
  EXPECT_FALSE(preview.history().canUndo());
  EXPECT_FALSE(preview.document().built().hasBytes());
}

}  // namespace
}  // namespace marivel
