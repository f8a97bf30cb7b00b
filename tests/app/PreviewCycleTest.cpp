// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <filesystem>

#include "scripted/Sha256.h"
#include "support/FileSizeLimit.h"
#include "support/FormFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

// Follows a sound through Test, Play, Apply, save, undo and New, and checks when the scratch file
// is written and when an earlier result is used again. The tests look at three things together:
// state() for the kind of result that counts as built, current() for the committed sound, and the
// platform's events for what was played or reported. To tell a reused file from a new one, a test
// spoils the scratch file between two steps. If the next play has the hash of the spoiled bytes,
// nothing was written in between.
class PreviewCycleTest : public FormFixture {
 protected:
  std::string scratch() const { return form->preview().scratchPath(); }
  static std::string hashOf(const std::vector<std::uint8_t>& bytes) {
    return sha256Hex(bytes.data(), bytes.size());
  }
  // Hash of the spoiled scratch file, to be compared with lastPlayedHash.
  const std::string spoiled = spoilHash();
};

TEST_F(PreviewCycleTest, StartsWithOneSecondOfSilenceAndItsScratchFile) {
  EXPECT_EQ(current().format(), NewSoundFormat);
  ASSERT_TRUE(current().bytes());
  EXPECT_EQ(*current().bytes(), ByteBlock(11025, 128));
  EXPECT_EQ(current().duration(), 1.0f);
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_TRUE(form->document().saved());
  EXPECT_EQ(form->documents().caption(), dir.dir() + "NewFile.wav");
  EXPECT_EQ(form->preview().scratchPath(), dir.dir() + "tmp.wav");
  const std::vector<std::uint8_t> file = readFile(scratch());
  const std::vector<std::uint8_t> header = {
      0x52, 0x49, 0x46, 0x46, 0x36, 0x2B, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6D, 0x74,
      0x20, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x11, 0x2B, 0x00, 0x00, 0x11, 0x2B,
      0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x64, 0x61, 0x74, 0x61, 0x11, 0x2B, 0x00, 0x00};
  // 44 bytes of header, 11025 samples of one byte, and one more byte that makes the odd data
  // length even.
  ASSERT_EQ(file.size(), 11070u);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
  // The range leaves out the header and the last byte, so a count of 11025 means that every sample
  // is 0x80.
  EXPECT_EQ(std::count(file.begin() + 44, file.end() - 1, 0x80), 11025);
  EXPECT_EQ(file.back(), 0);
}

TEST_F(PreviewCycleTest, TestTwiceBuildsOnceAndPlaysTwice) {
  form->click("Button9");
  EXPECT_EQ(state(), BuiltResult::Length);
  // Done after the first Test has written the file, so only a second write could remove the
  // spoiled bytes.
  spoilScratch();
  form->click("Button9");
  EXPECT_EQ(count(Kind::Play), 2u);
  EXPECT_EQ(lastPlayedHash(), spoiled) << "the second Test must not build again";
}

TEST_F(PreviewCycleTest, ApplyCommitsTheTestedResultWithoutBuilding) {
  form->scroll("SBlong", 20);
  form->click("Button9");
  spoilScratch();
  form->click("Button7");
  // The scroll bar counts tenths of a second: 20 is two seconds, at 11025 samples each.
  EXPECT_EQ(current().sampleCount(), 22050);
  // The spoiled bytes are still there, so Apply took the tested result and did not write the file.
  EXPECT_EQ(readFile(scratch()), (std::vector<std::uint8_t>{'s', 'p', 'o', 'i', 'l'}));
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_FALSE(form->document().saved());
}

TEST_F(PreviewCycleTest, MovingTheLengthBetweenTestAndApplyDiscards) {
  form->click("Button9");
  form->scroll("SBlong", 5);
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_EQ(form->controls()["Label9"].caption, "0.5秒");
  form->click("Button7");
  // Half a second is 5512.5 samples, cut down to 5512. Apply had to build this length itself, as
  // the move had discarded the tested one.
  EXPECT_EQ(current().sampleCount(), 5512);
}

TEST_F(PreviewCycleTest, PlayTwiceWritesOnceAndTestAfterPlayBuildsAgain) {
  form->click("Button3");
  EXPECT_EQ(state(), BuiltResult::PlayCopy);
  spoilScratch();
  form->click("Button3");
  EXPECT_EQ(lastPlayedHash(), spoiled);
  form->click("Button9");
  EXPECT_EQ(state(), BuiltResult::Length);
  // Play's copy does not serve a Test: the file was written anew over the spoiled bytes.
  EXPECT_NE(lastPlayedHash(), spoiled);
}

// Play of the Play menu (Ctrl+P) is PLAY: the same copy, written once, played each time.
TEST_F(PreviewCycleTest, PlayOfThePlayMenuPlaysAsPlayDoes) {
  form->menu("PlaySound1");
  EXPECT_EQ(state(), BuiltResult::PlayCopy);
  ASSERT_EQ(count(Kind::Play), 1u);
  const std::string byMenu = lastPlayedHash();
  form->click("Button3");
  EXPECT_EQ(lastPlayedHash(), byMenu);
  spoilScratch();
  form->menu("PlaySound1");
  // Two plays from the menu and one from the button; the last one found the file spoiled and
  // played it as it was.
  EXPECT_EQ(count(Kind::Play), 3u);
  EXPECT_EQ(lastPlayedHash(), spoiled) << "written again";
}

TEST_F(PreviewCycleTest, EveryApplyMarksTheDocumentUnsaved) {
  form->click("Button7");  // the same length: nothing changes but the flag
  EXPECT_EQ(current().sampleCount(), 11025);
  EXPECT_FALSE(form->document().saved());
}

TEST_F(PreviewCycleTest, TestAfterASaveBuildsAgain) {
  form->click("Button9");
  platform->queueChoice(dir.file("saved.wav"));
  form->menu("K1");
  // The save leaves a play copy as the built result in place of the tested length, which is why
  // the next Test has to build.
  EXPECT_EQ(state(), BuiltResult::PlayCopy);
  form->click("Button9");
  EXPECT_EQ(state(), BuiltResult::Length);
}

TEST_F(PreviewCycleTest, ANewDocumentHasTheLengthTheScrollBarShows) {
  form->scroll("SBlong", 5);
  form->menu("New1");
  EXPECT_EQ(current().sampleCount(), 5512);
  EXPECT_TRUE(form->document().saved());
}

// A scratch write that fails (here beyond a file size limit, as on a full disk) is reported
// instead of played, and leaves nothing that counts as built: once the file can be written
// again the same Test builds, writes and plays.
TEST_F(PreviewCycleTest, AFailedScratchWriteIsReportedAndTheNextTestWritesAgain) {
  form->scroll("SBlong", 2);
  // Queued before the click, because the message appears while the click is still being handled.
  platform->queueAnswer(MessageAnswer::Ok);
  {
    // The sound needs 2205 bytes of samples, so the write cannot fit in 1000. The limit ends with
    // this block, before the second Test.
    FileSizeLimit limit(1000);
    form->click("Button9");
  }
  EXPECT_EQ(count(Kind::Play), 0u);
  ASSERT_EQ(count(Kind::Message), 1u);
  // The message must name the file that could not be written.
  EXPECT_NE(platform->eventsOf(Kind::Message)[0].message.text.find(scratch()), std::string::npos);
  EXPECT_EQ(state(), BuiltResult::None);

  form->click("Button9");
  // Position 2 is 0.2 seconds: 2205 samples at 11025 per second.
  const ByteBlock silence(2205, 128);
  ASSERT_EQ(count(Kind::Play), 1u);
  EXPECT_EQ(lastPlayedHash(), hashOf(encodeWave(NewSoundFormat, silence.data(), 2205)));
  // Events were not cleared, so this is still the first message: the second Test reported nothing.
  EXPECT_EQ(count(Kind::Message), 1u);
}

TEST_F(PreviewCycleTest, AnApplyWhoseScratchWriteFailedStillCommits) {
  form->scroll("SBlong", 2);
  {
    FileSizeLimit limit(1000);
    form->click("Button7");
  }
  EXPECT_EQ(current().sampleCount(), 2205);
  // Unlike a Test, an Apply does not need the file for its outcome, so the failure is not reported
  // here.
  EXPECT_EQ(count(Kind::Message), 0u);
}

TEST_F(PreviewCycleTest, AFailedSaveIsReportedAndKeepsTheDocumentUnsaved) {
  // Apply makes the document unsaved first; a failed save must leave it that way.
  form->click("Button7");
  // A directory stands where the document would go: the copy cannot replace it.
  std::filesystem::create_directory(form->documents().documentPath());
  platform->queueChoice(form->documents().documentPath());
  platform->queueAnswer(MessageAnswer::Ok);
  form->menu("K1");
  EXPECT_FALSE(form->document().saved());
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_NE(
      platform->eventsOf(Kind::Message)[0].message.text.find(form->documents().documentPath()),
      std::string::npos);
  // The failed save must not have removed what stood at the target.
  EXPECT_TRUE(std::filesystem::is_directory(form->documents().documentPath()));
}

// The save writes the document's own bytes: whatever the scratch file holds meanwhile (another
// program may be rewriting a file of that name) never reaches the saved file.
TEST_F(PreviewCycleTest, ASaveWritesTheDocumentsOwnBytes) {
  form->scroll("SBlong", 3);
  form->click("Button7");
  spoilScratch();
  platform->queueChoice(dir.file("saved.wav"));
  form->menu("K1");
  // 0.3 seconds is 3307.5 samples, cut down to 3307.
  const ByteBlock silence(3307, 128);
  EXPECT_EQ(readFile(form->documents().documentPath()),
            encodeWave(NewSoundFormat, silence.data(), 3307));
  EXPECT_TRUE(form->document().saved());
  EXPECT_EQ(state(), BuiltResult::PlayCopy);
}

TEST_F(PreviewCycleTest, UndoAndRedoRestoreTheSoundBeforeAndAfterAnApply) {
  form->scroll("SBlong", 20);
  form->click("Button7");
  ASSERT_TRUE(form->menuEnabled("Undo1"));
  // Saving between the Apply and the undo makes the document saved, so the check after the undo
  // shows that the undo itself marks it unsaved.
  platform->queueChoice(dir.file("saved.wav"));
  form->menu("K1");
  form->menu("Undo1");
  EXPECT_EQ(current().sampleCount(), 11025);
  EXPECT_EQ(current().byteCount(), 11025);
  EXPECT_EQ(current().duration(), 1.0f);
  EXPECT_FALSE(form->document().saved());
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_FALSE(form->menuEnabled("Undo1"));
  form->menu("Redo1");
  EXPECT_EQ(current().sampleCount(), 22050);
  EXPECT_FALSE(form->menuEnabled("Redo1"));
}

TEST_F(PreviewCycleTest, NewClearsTheHistory) {
  form->click("Button7");
  // The Apply left unsaved changes, so New asks first; No lets it go on without saving.
  platform->queueAnswer(MessageAnswer::No);
  form->menu("New1");
  EXPECT_FALSE(form->menuEnabled("Undo1"));
  EXPECT_FALSE(form->menuEnabled("Redo1"));
}

TEST_F(PreviewCycleTest, TestPlaysTheEditedSound) {
  form->mouse("Image2", MouseAction::Down, 0, 0, MouseButton::Right);  // every point at 99
  form->click("Button4");
  const ByteBlock edited(11025, 252);
  const std::vector<std::uint8_t> file = encodeWave(NewSoundFormat, edited.data(), 11025);
  ASSERT_EQ(count(Kind::Play), 1u);
  EXPECT_EQ(platform->eventsOf(Kind::Play)[0].path, scratch());
  EXPECT_EQ(platform->eventsOf(Kind::Play)[0].sha256, hashOf(file));
  EXPECT_EQ(*current().bytes(), ByteBlock(11025, 128)) << "a Test commits nothing";
}

// A menu command's edit of the selection goes the way of an Apply: built from the samples the
// markers select now, whatever a Test built before, and one named step of the history.
TEST_F(PreviewCycleTest, ARangeEditIsAppliedAsOneNamedStepOfTheHistory) {
  // The round with a Test leaves a built curve edit behind, which the range edit must neither
  // commit nor start from.
  for (const bool testedFirst : {false, true}) {
    SCOPED_TRACE(testedFirst ? "after a Test" : "without a Test");
    start({});
    moveMarkers(100, 300);
    if (testedFirst) {
      fillCurve(99);
      form->click("Button4");
      ASSERT_EQ(state(), BuiltResult::CurveEdit);
    }
    // Filled by the callback below, which runs before applyRangeEdit returns.
    SampleRange seen;
    form->applyRangeEdit(
        "反転の適用", [&seen](const SoundSlot& sound, std::int32_t selStart, std::int32_t selEnd) {
          seen = {selStart, selEnd};
          SoundSlot edited = copyOfSound(sound);
          // Sample numbers start at 1 and byte indexes at 0, hence the minus one; at 8 bits mono a
          // sample is one byte.
          edited.writableData()[selStart - 1] = 7;
          return edited;
        });
    // The edit keeps the length at 11025 samples, so the markers still give the range they gave
    // before it.
    const SampleRange marked = form->markers().markedSamples(11025);
    // A range from the first sample could not be told from a selection of the whole sound.
    ASSERT_GT(marked.first, 1);
    EXPECT_EQ(seen.first, marked.first);
    EXPECT_EQ(seen.last, marked.last);
    ByteBlock edited(11025, 128);
    edited[std::size_t(marked.first - 1)] = 7;
    EXPECT_EQ(*current().bytes(), edited);
    EXPECT_EQ(state(), BuiltResult::None);
    EXPECT_FALSE(form->document().saved());
    EXPECT_EQ(form->menuCaption("Undo1"), "反転の適用を元に戻す(&U)");
    form->menu("Undo1");
    EXPECT_EQ(*current().bytes(), ByteBlock(11025, 128));
  }
}

}  // namespace
}  // namespace marivel::testing
