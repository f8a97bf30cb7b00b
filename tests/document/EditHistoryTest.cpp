// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "document/EditHistory.h"
#include "support/Sounds.h"

namespace marivel {
namespace {

using testing::soundOf;

// Exercises the undo and redo steps of a history bounded both in steps and in bytes. Recording an
// Apply hands over the sound that the Apply replaces, not its result. Undo and redo then exchange
// the caller's current sound with the nearest step on their side, and the sound given up moves to
// the other side. Each step carries a name, and a new Apply drops the redo side.
TEST(EditHistoryTest, UndoAndRedoWalkBackAndForth) {
  EditHistory history;
  EXPECT_FALSE(history.canUndo());
  history.recordApply(soundOf(3, 1), "");
  history.recordApply(soundOf(3, 2), "");
  SoundSlot current = soundOf(3, 3);
  ASSERT_TRUE(history.undo(current));
  EXPECT_EQ((*current.bytes())[0], 2);
  ASSERT_TRUE(history.canRedo());
  ASSERT_TRUE(history.redo(current));
  EXPECT_EQ((*current.bytes())[0], 3);
  EXPECT_FALSE(history.canRedo());
  EXPECT_FALSE(history.redo(current));
  EXPECT_EQ((*current.bytes())[0], 3) << "nothing to redo changes nothing";
  EXPECT_EQ(history.undoSteps(), 2u);
}

TEST(EditHistoryTest, ANewApplyClearsTheRedoSide) {
  EditHistory history;
  history.recordApply(soundOf(1, 1), "");
  SoundSlot current = soundOf(1, 2);
  ASSERT_TRUE(history.undo(current));
  history.recordApply(soundOf(1, 1), "");
  EXPECT_FALSE(history.canRedo());
  // The 1 byte is the step just recorded; the undone sound 2 no longer counts.
  EXPECT_EQ(history.heldBytes(), 1u);
}

TEST(EditHistoryTest, DropsTheOldestStepsBeyondItsBounds) {
  // The bounds are the number of steps, then the bytes held.
  EditHistory bySteps(4, 1000);
  for (std::uint8_t i = 0; i < 6; ++i) bySteps.recordApply(soundOf(1, i), "");
  EXPECT_EQ(bySteps.undoSteps(), 4u);
  SoundSlot now = soundOf(1, 99);
  // Undo returns false once no step is left, so now ends as the oldest sound kept.
  while (bySteps.undo(now)) {
  }
  EXPECT_EQ((*now.bytes())[0], 2) << "steps 0 and 1 were dropped";

  // Two steps of 4 bytes make 8; a third would make 12, over the bound of 10, so each further step
  // pushes out the oldest.
  EditHistory byBytes(64, 10);
  for (std::uint8_t i = 0; i < 5; ++i) byBytes.recordApply(soundOf(4, i), "");
  EXPECT_EQ(byBytes.undoSteps(), 2u);
  EXPECT_LE(byBytes.heldBytes(), 10u);
}

// What undo gives back waits on the redo side under the same bounds; the undo side's oldest
// steps go first, then the redo side's.
TEST(EditHistoryTest, TheRedoSideKeepsToTheBoundsToo) {
  EditHistory history(64, 10);
  history.recordApply(soundOf(4, 1), "");
  history.recordApply(soundOf(4, 2), "");
  // Undo takes sound 2 out, leaving 4 bytes, and must then hold these 9 for redo. Together that is
  // 13, over 10, so sound 1 goes and 9 bytes remain.
  SoundSlot now = soundOf(9, 3);
  ASSERT_TRUE(history.undo(now));
  EXPECT_EQ((*now.bytes())[0], 2);
  EXPECT_EQ(history.undoSteps(), 0u) << "the oldest undo step made room for the redo step";
  EXPECT_EQ(history.redoSteps(), 1u);
  EXPECT_EQ(history.heldBytes(), 9u);

  EditHistory small(64, 10);
  small.recordApply(soundOf(2, 1), "");
  // At 11 bytes this sound exceeds the whole bound by itself. The undo still succeeds, but cannot
  // be redone.
  SoundSlot large = soundOf(11, 5);
  ASSERT_TRUE(small.undo(large));
  EXPECT_EQ(small.redoSteps(), 0u) << "a redo step beyond the bound is not kept";
  EXPECT_EQ(small.heldBytes(), 0u);

  EditHistory bySteps(2, 1000);
  for (std::uint8_t i = 0; i < 2; ++i) bySteps.recordApply(soundOf(1, i), "");
  SoundSlot current = soundOf(1, 9);
  // Each undo moves a step from one side to the other, so the total stays at 2 and nothing is
  // dropped.
  while (bySteps.undo(current)) {
  }
  EXPECT_EQ(bySteps.redoSteps(), 2u);
  EXPECT_EQ(bySteps.undoSteps(), 0u);
}

// A step beyond the bound in bytes cannot be kept: the history says so and is emptied, so
// that Undo never jumps over the missing step to an older sound.
TEST(EditHistoryTest, AStepBeyondTheBoundEmptiesTheHistoryAndSaysSo) {
  EditHistory history(64, 10);
  EXPECT_EQ(history.recordApply(soundOf(4, 1), ""), UndoRecord::Recorded);
  EXPECT_EQ(history.recordApply(soundOf(11, 2), ""), UndoRecord::TooLarge);
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(history.heldBytes(), 0u);
  // A step of exactly the bound is still kept, and the emptied history takes new steps as before.
  EXPECT_EQ(history.recordApply(soundOf(10, 3), ""), UndoRecord::Recorded);
  EXPECT_EQ(history.undoSteps(), 1u);
}

TEST(EditHistoryTest, NamesTravelWithTheirSteps) {
  EditHistory history;
  EXPECT_EQ(history.undoName(), "");
  history.recordApply(soundOf(1, 1), "長さの適用");
  history.recordApply(soundOf(1, 2), "音量の適用");
  EXPECT_EQ(history.undoName(), "音量の適用");
  SoundSlot current = soundOf(1, 3);
  ASSERT_TRUE(history.undo(current));
  EXPECT_EQ(history.undoName(), "長さの適用");
  EXPECT_EQ(history.redoName(), "音量の適用") << "the step undone is the one to redo";
  ASSERT_TRUE(history.redo(current));
  EXPECT_EQ(history.undoName(), "音量の適用");
  EXPECT_EQ(history.redoName(), "");
  // Puts a step back on the redo side, so that the next Apply has a name to forget.
  ASSERT_TRUE(history.undo(current));
  history.recordApply(soundOf(1, 2), "形式変換の適用");
  EXPECT_EQ(history.undoName(), "形式変換の適用");
  EXPECT_EQ(history.redoName(), "") << "a new Apply forgets what could be redone";
}

TEST(EditHistoryTest, ClearForgetsEverything) {
  EditHistory history;
  history.recordApply(soundOf(2, 1), "");
  history.clear();
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(history.heldBytes(), 0u);
}

}  // namespace
}  // namespace marivel
