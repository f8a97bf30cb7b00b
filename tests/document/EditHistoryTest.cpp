// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "document/EditHistory.h"
#include "support/Sounds.h"

namespace marivel {
namespace {

using testing::soundOf;

TEST(EditHistoryTest, UndoAndRedoWalkBackAndForth) {
  EditHistory history;
  EXPECT_FALSE(history.canUndo());
  history.recordApply(soundOf(3, 1), "");
  history.recordApply(soundOf(3, 2), "");
  std::optional<SoundSlot> back = history.undo(soundOf(3, 3));
  ASSERT_TRUE(back);
  EXPECT_EQ((*back->bytes)[0], 2);
  ASSERT_TRUE(history.canRedo());
  std::optional<SoundSlot> forth = history.redo(*back);
  ASSERT_TRUE(forth);
  EXPECT_EQ((*forth->bytes)[0], 3);
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.undoSteps(), 2u);
}

TEST(EditHistoryTest, ANewApplyClearsTheRedoSide) {
  EditHistory history;
  history.recordApply(soundOf(1, 1), "");
  ASSERT_TRUE(history.undo(soundOf(1, 2)));
  history.recordApply(soundOf(1, 1), "");
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.heldBytes(), 1u);
}

TEST(EditHistoryTest, DropsTheOldestStepsBeyondItsBounds) {
  EditHistory bySteps(4, 1000);
  for (std::uint8_t i = 0; i < 6; ++i) bySteps.recordApply(soundOf(1, i), "");
  EXPECT_EQ(bySteps.undoSteps(), 4u);
  std::optional<SoundSlot> oldest;
  SoundSlot now = soundOf(1, 99);
  while (std::optional<SoundSlot> step = bySteps.undo(now)) {
    oldest = step;
    now = *step;
  }
  ASSERT_TRUE(oldest);
  EXPECT_EQ((*oldest->bytes)[0], 2) << "steps 0 and 1 were dropped";

  EditHistory byBytes(64, 10);
  for (std::uint8_t i = 0; i < 5; ++i) byBytes.recordApply(soundOf(4, i), "");
  EXPECT_EQ(byBytes.undoSteps(), 2u);
  EXPECT_LE(byBytes.heldBytes(), 10u);
}

TEST(EditHistoryTest, NamesTravelWithTheirSteps) {
  EditHistory history;
  EXPECT_EQ(history.undoName(), "");
  history.recordApply(soundOf(1, 1), "長さの適用");
  history.recordApply(soundOf(1, 2), "音量の適用");
  EXPECT_EQ(history.undoName(), "音量の適用");
  ASSERT_TRUE(history.undo(soundOf(1, 3)));
  EXPECT_EQ(history.undoName(), "長さの適用");
  EXPECT_EQ(history.redoName(), "音量の適用") << "the step undone is the one to redo";
  ASSERT_TRUE(history.redo(soundOf(1, 2)));
  EXPECT_EQ(history.undoName(), "音量の適用");
  EXPECT_EQ(history.redoName(), "");
  ASSERT_TRUE(history.undo(soundOf(1, 3)));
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
