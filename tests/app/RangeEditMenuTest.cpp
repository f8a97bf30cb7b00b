// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <functional>
#include <string>

#include "DocumentFixture.h"
#include "operations/CurveEdits.h"
#include "operations/RangeEdits.h"

namespace marivel::testing {
namespace {

class RangeEditMenuTest : public DocumentTest {
 protected:
  // A 16-bit sound of 10000 samples unlike silence, opened, with the markers moved in.
  void openSoundAndSelect() {
    start({writeSound("a.wav", 20000)});
    moveMarkers(100, 300);
    ASSERT_GT(markedSamples().first, 1);
  }
};

struct MenuEdit {
  std::string item;
  std::string undoCaption;
  std::function<SoundSlot(const SoundSlot&, std::int32_t, std::int32_t)> edit;
};

// Each item is one Apply of its operation on the marked samples; undo and redo bring back
// both sounds exactly, and the undo item names the edit.
TEST_F(RangeEditMenuTest, EachEditIsOneNamedApplyThatUndoAndRedoBringBackExactly) {
  const MenuEdit edits[] = {
      {"Delete1", "削除の適用を元に戻す(&U)", deleteEdit},
      {"Trim1", "範囲外削除の適用を元に戻す(&U)", trimEdit},
      {"Silence1", "無音化の適用を元に戻す(&U)", silenceEdit},
      {"Reverse1", "反転の適用を元に戻す(&U)", reverseEdit},
      {"Invert1", "上下反転の適用を元に戻す(&U)", invertEdit},
      {"FadeIn1", "フェードインの適用を元に戻す(&U)", fadeInEdit},
      {"FadeOut1", "フェードアウトの適用を元に戻す(&U)", fadeOutEdit},
      {"DcOffset1", "直流成分除去の適用を元に戻す(&U)", dcOffsetEdit},
      {"InsertSilence100ms1", "無音挿入の適用を元に戻す(&U)",
       [](const SoundSlot& sound, std::int32_t selStart, std::int32_t) {
         return insertSilenceEdit(sound, selStart, 100);
       }},
  };
  for (const MenuEdit& e : edits) {
    SCOPED_TRACE(e.item);
    openSoundAndSelect();
    const SoundSlot before = copyOfSound(current());
    const SampleRange selected = markedSamples();
    const SoundSlot expected = e.edit(before, selected.first, selected.last);
    ASSERT_NE(*expected.bytes, *before.bytes) << "the case shows a change";
    ASSERT_TRUE(form->menuEnabled(e.item));
    form->menu(e.item);
    EXPECT_EQ(*current().bytes, *expected.bytes);
    EXPECT_EQ(current().sampleCount, expected.sampleCount);
    EXPECT_FALSE(form->document().saved());
    EXPECT_EQ(form->menuCaption("Undo1"), e.undoCaption);
    form->menu("Undo1");
    EXPECT_EQ(*current().bytes, *before.bytes);
    form->menu("Redo1");
    EXPECT_EQ(*current().bytes, *expected.bytes);
  }
}

TEST_F(RangeEditMenuTest, InsertSilenceOfTheMenuPutsTheRoundedSamplesAtTheSelectionsStart) {
  openSoundAndSelect();
  const std::int32_t first = markedSamples().first;
  form->menu("InsertSilence10ms1");
  // 10 ms at 22050 Hz: 220.5 samples, rounded up.
  ASSERT_EQ(current().sampleCount, 10000 + 221);
  const ByteBlock& bytes = *current().bytes;
  EXPECT_EQ(ByteBlock(bytes.begin() + 2 * (first - 1), bytes.begin() + 2 * (first - 1 + 221)),
            ByteBlock(2 * 221, 0));
}

TEST_F(RangeEditMenuTest, SelectAllMovesTheMarkersOverTheWholeSound) {
  openSoundAndSelect();
  form->menu("SelectAll1");
  EXPECT_EQ(markedSamples().first, 1);
  EXPECT_EQ(markedSamples().last, 10000);
  form->menu("Trim1");
  EXPECT_EQ(current().sampleCount, 10000) << "a trim of everything keeps everything";
}

}  // namespace
}  // namespace marivel::testing
