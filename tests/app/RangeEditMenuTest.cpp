// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <functional>
#include <string>

#include "DocumentFixture.h"
#include "operations/CurveEdits.h"
#include "operations/RangeEdits.h"
#include "operations/Tone.h"

namespace marivel::testing {
namespace {

// Runs the menu's edits of the marked samples, its clipboard commands and its tone dialog on an
// opened sound. Most tests copy the sound and the marked range first, work out the expected result
// by calling the operation directly, then run the menu item and compare bytes. Undo and redo must
// give back exact copies, and the caption of the undo item tells which step was recorded. The
// copies have to be taken before the menu item runs, because it replaces the current sound.
class RangeEditMenuTest : public DocumentTest {
 protected:
  // A 16-bit sound of 10000 samples unlike silence, opened, with the markers moved in.
  void openSoundAndSelect(std::size_t bytes = 20000) {
    // Two bytes make one sample: the default 20000 bytes give 10000 samples.
    start({writeSound("a.wav", bytes)});
    moveMarkers(100, 300);
    // Makes sure the selection leaves out the start, so an edit that ignored the markers would
    // show.
    ASSERT_GT(markedSamples().first, 1);
  }
};

// One menu item, the undo caption it must leave, and the operation it must equal. The operation
// takes the first and last marked sample, both counted from 1 and both included.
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
      {"FadeIn1", "フェードインの適用を元に戻す(&U)",
       [](const SoundSlot& sound, std::int32_t selStart, std::int32_t selEnd) {
         // Linear is the shape in force until another is chosen, so the menu must give the same.
         return fadeInEdit(sound, selStart, selEnd, FadeShape::Linear);
       }},
      {"FadeOut1", "フェードアウトの適用を元に戻す(&U)",
       [](const SoundSlot& sound, std::int32_t selStart, std::int32_t selEnd) {
         return fadeOutEdit(sound, selStart, selEnd, FadeShape::Linear);
       }},
      {"DcOffset1", "直流成分除去の適用を元に戻す(&U)", dcOffsetEdit},
      {"InsertSilence100ms1", "無音挿入の適用を元に戻す(&U)",
       [](const SoundSlot& sound, std::int32_t selStart, std::int32_t) {
         // Silence goes in at the start of the selection, so the end of the range is not used.
         return insertSilenceEdit(sound, selStart, 100);
       }},
  };
  for (const MenuEdit& e : edits) {
    SCOPED_TRACE(e.item);
    // Opened anew for each item, so that no edit works on the result of the one before.
    openSoundAndSelect();
    const SoundSlot before = copyOfSound(current());
    const SampleRange selected = markedSamples();
    const SoundSlot expected = e.edit(before, selected.first, selected.last);
    // An edit without effect would pass the comparisons below even if the menu item did nothing.
    ASSERT_NE(*expected.bytes(), *before.bytes()) << "the case shows a change";
    ASSERT_TRUE(form->menuEnabled(e.item));
    form->menu(e.item);
    EXPECT_EQ(*current().bytes(), *expected.bytes());
    EXPECT_EQ(current().sampleCount(), expected.sampleCount());
    EXPECT_FALSE(form->document().saved());
    EXPECT_EQ(form->menuCaption("Undo1"), e.undoCaption);
    form->menu("Undo1");
    EXPECT_EQ(*current().bytes(), *before.bytes());
    form->menu("Redo1");
    EXPECT_EQ(*current().bytes(), *expected.bytes());
  }
}

// The shape chosen in the fades' submenu is the one both fades take, under their own undo
// names; the choice is checked and kept for the next run, and a spoilt setting gives linear.
TEST_F(RangeEditMenuTest, TheChosenFadeShapeIsTheFadesShapeAndIsKept) {
  const struct {
    std::string item;
    // Linear is in force at first and therefore comes last, so each round changes the shape.
    FadeShape shape;
  } shapes[] = {{"FadeExponential1", FadeShape::Exponential},
                {"FadeSCurve1", FadeShape::SCurve},
                {"FadeLinear1", FadeShape::Linear}};
  openSoundAndSelect();
  EXPECT_EQ(form->menuChecked("FadeLinear1"), true) << "linear at first";
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.item);
    form->menu(s.item);
    for (const auto& other : shapes)
      EXPECT_EQ(form->menuChecked(other.item), other.item == s.item) << other.item;
    // A second form on the same platform reads the stored settings, as the next run would.
    EXPECT_EQ(MainForm(*platform, {}).fadeShape(), s.shape) << "kept for the next run";
    const SoundSlot before = copyOfSound(current());
    const SampleRange selected = markedSamples();
    form->menu("FadeIn1");
    EXPECT_EQ(*current().bytes(),
              *fadeInEdit(before, selected.first, selected.last, s.shape).bytes());
    EXPECT_EQ(form->menuCaption("Undo1"), "フェードインの適用を元に戻す(&U)");
    // The fade-out works on the sound already faded in, so its expected result must start from
    // there. It uses the same range, as the markers have not moved.
    const SoundSlot faded = copyOfSound(current());
    form->menu("FadeOut1");
    EXPECT_EQ(*current().bytes(),
              *fadeOutEdit(faded, selected.first, selected.last, s.shape).bytes());
    // Two undos, one for each fade, so the next shape starts from the opened sound again.
    form->menu("Undo1");
    form->menu("Undo1");
    EXPECT_EQ(*current().bytes(), *before.bytes());
  }
  // A name that is no known shape must not stop the form from starting.
  platform->storedSettings.setList("fadeShape", {"cubic"});
  EXPECT_EQ(MainForm(*platform, {}).fadeShape(), FadeShape::Linear) << "a spoilt setting";
}

TEST_F(RangeEditMenuTest, InsertSilenceOfTheMenuPutsTheRoundedSamplesAtTheSelectionsStart) {
  openSoundAndSelect();
  const std::int32_t first = markedSamples().first;
  form->menu("InsertSilence10ms1");
  // 10 ms at 22050 Hz: 220.5 samples, rounded up.
  ASSERT_EQ(current().sampleCount(), 10000 + 221);
  const ByteBlock& bytes = *current().bytes();
  // Sample n starts at byte 2 * (n - 1), so the inserted 221 samples take 442 bytes, all zero,
  // which is silence at 16 bits.
  EXPECT_EQ(ByteBlock(bytes.begin() + 2 * (first - 1), bytes.begin() + 2 * (first - 1 + 221)),
            ByteBlock(2 * 221, 0));
}

TEST_F(RangeEditMenuTest, SelectAllMovesTheMarkersOverTheWholeSound) {
  openSoundAndSelect();
  form->menu("SelectAll1");
  EXPECT_EQ(markedSamples().first, 1);
  EXPECT_EQ(markedSamples().last, 10000);
  form->menu("Trim1");
  EXPECT_EQ(current().sampleCount(), 10000) << "a trim of everything keeps everything";
}

// The selected samples of the current sound as the WAV file the clipboard gets.
Bytes selectionAsWave(const SoundSlot& sound, SampleRange selected) {
  // Holds for 16-bit mono sounds only. Samples 3 to 5, for example, start at byte 4 and take 2 * 3
  // = 6 bytes.
  return encodeWave(sound.format(), sound.data() + 2 * (selected.first - 1),
                    std::uint32_t(2 * (selected.last - selected.first + 1)));
}

TEST_F(RangeEditMenuTest, CopyPutsTheSelectionOnTheClipboardAsAWaveFileAndChangesNothing) {
  openSoundAndSelect();
  const ByteBlock before = *current().bytes();
  form->menu("Copy1");
  // The clipboard is empty until something is copied, so this has to hold before it is read below.
  ASSERT_TRUE(platform->clipboard);
  EXPECT_EQ(*platform->clipboard, selectionAsWave(current(), markedSamples()));
  EXPECT_EQ(*current().bytes(), before);
  EXPECT_FALSE(form->menuEnabled("Undo1"));
}

TEST_F(RangeEditMenuTest, CutCopiesAndDeletesAsOneNamedApply) {
  openSoundAndSelect();
  const SoundSlot before = copyOfSound(current());
  const SampleRange selected = markedSamples();
  form->menu("Cut1");
  // Compared with the copy from before the cut, since the current sound no longer has these
  // samples.
  EXPECT_EQ(*platform->clipboard, selectionAsWave(before, selected));
  EXPECT_EQ(*current().bytes(), *deleteEdit(before, selected.first, selected.last).bytes());
  EXPECT_EQ(form->menuCaption("Undo1"), "切り取りの適用を元に戻す(&U)");
  form->menu("Undo1");
  EXPECT_EQ(*current().bytes(), *before.bytes());
}

// What was cut comes back where it was when pasted at the first sample after the cut: a
// sound shorter than the overview is wide, where a marker can stand on one sample.
TEST_F(RangeEditMenuTest, PasteAfterACutBringsTheSoundBack) {
  // 400 bytes are 200 samples.
  openSoundAndSelect(400);
  const SoundSlot before = copyOfSound(current());
  const SampleRange selected = markedSamples();
  form->menu("Cut1");
  // Puts both markers on the same column and tries columns from the left until one of them stands
  // for a single sample.
  for (int column = 0; column < 40 && markedSamples().first != markedSamples().last; ++column)
    moveMarkers(column, column);
  ASSERT_EQ(markedSamples().first, markedSamples().last) << "one sample marks the place";
  // The place is wherever the search stopped; the expected bytes are built around it.
  const std::int32_t at = markedSamples().first;
  form->menu("Paste1");
  std::vector<std::uint8_t> expected = *deleteEdit(before, selected.first, selected.last).bytes();
  // The cut samples go in before the marked one, which stays. The end of the byte range is
  // exclusive, so 2 * last takes in the last sample whole.
  expected.insert(expected.begin() + 2 * (at - 1),
                  before.bytes()->begin() + 2 * (selected.first - 1),
                  before.bytes()->begin() + 2 * selected.last);
  EXPECT_EQ(*current().bytes(), expected);
  EXPECT_EQ(form->menuCaption("Undo1"), "貼り付けの適用を元に戻す(&U)");
}

TEST_F(RangeEditMenuTest, PasteIsRefusedWithAMessageWithoutAudioOrPastTenSeconds) {
  openSoundAndSelect();
  const ByteBlock before = *current().bytes();
  // 220500 samples at 22050 per second are exactly ten seconds, so it is the opened sound's own
  // samples that carry the result past the limit.
  const Bytes tenSeconds = encodeWave(Mono16, Bytes(2 * 220500, 1).data(), 2 * 220500);
  const struct {
    std::optional<Bytes> clipboard;
    std::string message;
  } cases[] = {
      {std::nullopt, "クリップボードに貼り付けられる WAV の音がありません。"},
      {Bytes{'n', 'o', 't', ' ', 'w', 'a', 'v'},
       "クリップボードに貼り付けられる WAV の音がありません。"},
      {tenSeconds, "貼り付けると 10 秒を越えるため、貼り付けられません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    platform->clipboard = c.clipboard;
    // Each case must count its own message only.
    platform->clearEvents();
    platform->queueAnswer(Answer::Ok);
    form->menu("Paste1");
    ASSERT_EQ(count(Kind::Message), 1u);
    EXPECT_EQ(platform->eventsOf(Kind::Message)[0].message.text, c.message);
    EXPECT_EQ(*current().bytes(), before);
    // A refused paste must not leave a step in the history either.
    EXPECT_FALSE(form->menuEnabled("Undo1"));
  }
}

// A tone unlike the default one, at another format than the opened sound's.
ToneRequest laser() {
  ToneRequest r;
  r.wave = ToneWave::Square;
  r.startHz = 2000;
  r.endHz = 500;
  r.glide = ToneGlide::Exponential;
  r.milliseconds = 300;
  r.attackMilliseconds = 2;
  r.decayMilliseconds = 40;
  // Rate and bits both differ from the opened 16-bit sound at 22050 Hz, so the test can see the
  // format change with the samples.
  r.rate = 11025;
  r.bits = 8;
  return r;
}

TEST_F(RangeEditMenuTest, ATypedToneReplacesTheSoundWithItsFormatAsOneNamedApply) {
  openSoundAndSelect();
  const SoundSlot before = copyOfSound(current());
  const SoundSlot expected = makeTone(laser());
  ASSERT_NE(expected.format(), before.format()) << "the case shows the format";
  ASSERT_TRUE(form->createTone(laser()));
  EXPECT_EQ(current().format(), expected.format());
  EXPECT_EQ(*current().bytes(), *expected.bytes());
  EXPECT_FALSE(form->document().saved());
  // 300 ms at 11025 Hz are 3307.5 samples, rounded up to 3308, with one byte each.
  EXPECT_EQ(control("Label6").caption, "3308Byte") << "the overview shows the tone";
  EXPECT_EQ(form->menuCaption("Undo1"), "音の作成を元に戻す(&U)");
  form->menu("Undo1");
  // The step holds the format along with the bytes; the old bytes read at the tone's format would
  // be another sound.
  EXPECT_EQ(current().format(), before.format());
  EXPECT_EQ(*current().bytes(), *before.bytes());
  // Opening the sound is no step of its own, so nothing is left to undo.
  EXPECT_FALSE(form->preview().history().canUndo()) << "the tone is a single step";
  form->menu("Redo1");
  EXPECT_EQ(current().format(), expected.format());
  EXPECT_EQ(*current().bytes(), *expected.bytes());
}

TEST_F(RangeEditMenuTest, TheToneDialogOffersTheLastToneKeptAndCancelChangesNothing) {
  ASSERT_TRUE(form->createTone(laser()));
  // Kept for the next run; a kept value that cannot be read gives the default tone.
  ScriptedPlatform nextRun;
  // A copy, so that spoiling it below leaves the settings of the first form's platform as they
  // were.
  nextRun.storedSettings = platform->storedSettings;
  EXPECT_EQ(MainForm(nextRun, {}).lastTone(), laser());
  // The third value is not a number, and the whole tone falls back to the default, not just that
  // field.
  nextRun.storedSettings.setList("tone", {"sine", "440", "x"});
  EXPECT_EQ(MainForm(nextRun, {}).lastTone(), ToneRequest{});

  const SoundSlot made = copyOfSound(current());
  platform->clearEvents();
  // The answer must be waiting before the menu opens the dialog.
  platform->queueAnswer(MessageAnswer::Cancel);
  form->menu("Tone1");
  const auto dialogs = platform->eventsOf(Kind::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].dialog.kind, FileDialogKind::Tone);
  EXPECT_EQ(dialogs[0].dialog.title, "音を作る");
  // A cancelled dialog gives no choice, and the sound made before stays.
  EXPECT_FALSE(dialogs[0].choice);
  EXPECT_EQ(*current().bytes(), *made.bytes());
  // OK makes the tone offered: the same bytes as the first time, one more step.
  form->menu("Undo1");
  // The undo just above took the tone away, so equal bytes afterwards show that the dialog made it
  // again.
  platform->queueAnswer(MessageAnswer::Ok);
  form->menu("Tone1");
  EXPECT_EQ(*current().bytes(), *made.bytes());
  EXPECT_EQ(form->menuCaption("Undo1"), "音の作成を元に戻す(&U)");
}

TEST_F(RangeEditMenuTest, AToneOutOfItsBoundsIsToldAndChangesNothing) {
  openSoundAndSelect();
  const SoundSlot before = copyOfSound(current());
  ToneRequest r = laser();
  r.endHz = 6000;  // above half of 11025
  platform->clearEvents();
  // The false result, the beep and the single message belong to the same refusal, and it leaves
  // neither a changed sound nor a step to undo.
  EXPECT_FALSE(form->createTone(r));
  EXPECT_EQ(*current().bytes(), *before.bytes());
  EXPECT_FALSE(form->preview().history().canUndo());
  EXPECT_EQ(count(Kind::Beep), 1u);
  const auto messages = platform->eventsOf(Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(
      messages[0].message.text,
      "この音は作れません。\r終わりの周波数は 1〜5512.5 Hz です（サンプリング周波数の半分まで）。");
  EXPECT_NE(form->lastTone(), r) << "a refused tone is not kept";
}

}  // namespace
}  // namespace marivel::testing
