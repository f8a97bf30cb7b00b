// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <string>
#include <vector>

#include "scripted/Sha256.h"
#include "support/FormFixture.h"
#include "wavefile/WaveReader.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

// Drives the conversion controls by clicks and checks the sound they make. Button1 builds a
// converted copy in the scratch file and plays it; Button2 puts the conversion into the document.
// The choices s1, s2, s4 and bit decide the format of both. The tests start from one second of
// 8-bit silence at 11025 samples per second, so expected sizes follow from the format alone.
class ConvertTest : public FormFixture {
 protected:
};

TEST_F(ConvertTest, TestBuildsOnceIntoTheScratchFileAndPlaysItTwice) {
  form->click("s2");
  form->click("bit");
  form->click("Button1");
  EXPECT_EQ(state(), BuiltResult::Conversion);
  const WaveReadResult scratch = readWaveFile(form->preview().scratchPath());
  ASSERT_EQ(scratch.status, WaveReadStatus::Loaded);
  // 22050 samples of 2 bytes make 44100 bytes per second, and one second of sound makes the same
  // number of data bytes.
  EXPECT_EQ(scratch.format, (WaveFormat{1, 1, 22050, 44100, 2, 16, 0}));
  EXPECT_EQ(scratch.bytes, std::vector<std::uint8_t>(44100, 0));  // 8-bit 128 is 16-bit 0
  EXPECT_EQ(current().format(), NewSoundFormat) << "a Test leaves the document alone";

  // A second build would write over the spoilt scratch file, so the last play has the hash of
  // spoilHash() only when the click plays the file as it stands.
  spoilScratch();
  form->click("Button1");
  const auto plays = platform->eventsOf(Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays.back().sha256, spoilHash()) << "the second Test must not build again";
}

TEST_F(ConvertTest, ChangingTheChoiceDiscardsTheBuiltResult) {
  // s1 is checked at start: a click on it changes nothing and keeps the result.
  const struct {
    const char* control;
    BuiltResult after;
  } cases[] = {{"s2", BuiltResult::None},
               {"s4", BuiltResult::None},
               {"bit", BuiltResult::None},
               {"s1", BuiltResult::Conversion}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    // Each case needs a fresh form: after the s2 case, a click on s1 would be a real change and
    // would discard the result.
    start({});
    form->click("Button1");
    ASSERT_EQ(state(), BuiltResult::Conversion);
    form->click(c.control);
    EXPECT_EQ(state(), c.after);
    // The work slot must hold bytes exactly when a result is built, so the state and the slot are
    // checked together.
    EXPECT_EQ(work().hasBytes(), c.after == BuiltResult::Conversion);
  }
}

TEST_F(ConvertTest, ApplyTakesTheFormatAndMarksTheDocumentUnsaved) {
  form->click("s4");
  form->click("bit");
  form->click("Button2");
  // 44100 samples of 2 bytes are 88200 bytes; at 88200 bytes per second the duration stays 1.
  EXPECT_EQ(current().format(), (WaveFormat{1, 1, 44100, 88200, 2, 16, 0}));
  EXPECT_EQ(current().sampleCount(), 44100);
  EXPECT_EQ(current().byteCount(), 88200);
  EXPECT_EQ(current().duration(), 1.0f);
  ASSERT_TRUE(current().bytes());
  EXPECT_EQ(*current().bytes(), ByteBlock(88200, 0));
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_EQ(work().format(), current().format());
  EXPECT_FALSE(form->document().saved());
  EXPECT_EQ(count(Kind::Play), 0u) << "Apply plays nothing";

  // Back to 8 bits at 11025: the same one second of silence as at start.
  form->click("s1");
  // bit is a toggle, so this second click returns to 8 bits, where silence is 128 and no longer 0.
  form->click("bit");
  form->click("Button2");
  EXPECT_EQ(current().format(), NewSoundFormat);
  EXPECT_EQ(*current().bytes(), ByteBlock(11025, 128));
}

TEST_F(ConvertTest, UndoAndRedoOfAConversionTakeTheFormatBackAndForth) {
  form->click("s2");
  form->click("bit");
  form->click("Button2");
  ASSERT_EQ(current().format().nSamplesPerSec, 22050u);
  form->menu("Undo1");
  EXPECT_EQ(current().format(), NewSoundFormat);
  EXPECT_EQ(current().sampleCount(), 11025);
  EXPECT_EQ(control("Label5").caption, "11kHz");
  EXPECT_EQ(control("Label7").caption, "8Bit");
  EXPECT_EQ(work().format(), NewSoundFormat) << "a later build starts from the format restored";
  form->menu("Redo1");
  EXPECT_EQ(current().format(), (WaveFormat{1, 1, 22050, 44100, 2, 16, 0}));
  EXPECT_EQ(current().sampleCount(), 22050);
  EXPECT_EQ(control("Label5").caption, "22kHz");
  EXPECT_EQ(control("Label7").caption, "16Bit");
}

TEST_F(ConvertTest, TheOverviewLabelsShowTheNewFormat) {
  form->click("s2");
  form->click("bit");
  form->click("Button2");
  EXPECT_EQ(form->controls()["Label5"].caption, "22kHz");
  EXPECT_EQ(form->controls()["Label7"].caption, "16Bit");
  EXPECT_EQ(form->controls()["Label12"].caption, "1.00秒");
  EXPECT_EQ(form->controls()["Label6"].caption, "44100Byte");
}

TEST_F(ConvertTest, AResultTooLargeToHoldIsReportedAndNothingIsBuilt) {
  // A file that declares one sample per second: 44100-fold it would pass 32-bit byte counts.
  const std::string path = dir.file("slow.wav");
  const std::vector<std::uint8_t> samples(60000, 128);
  // 60000 samples taken 44100-fold are 2,646,000,000, above the signed 32-bit limit of
  // 2,147,483,647 even at one byte each.
  writeFile(path, encodeWave({1, 1, 1, 60000, 1, 8, 0}, samples.data(), 60000));
  start({path});
  ASSERT_EQ(current().sampleCount(), 60000);
  const SoundSlot before = copyOfSound(current());
  // Events from opening the file are dropped, so the counts below belong to the refused conversion
  // alone.
  platform->clearEvents();

  platform->queueAnswer(MessageAnswer::Ok);
  form->click("s4");
  form->click("Button2");
  EXPECT_EQ(count(Kind::Beep), 1u);
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_FALSE(work().hasBytes());
  EXPECT_EQ(current().format(), before.format());
  EXPECT_EQ(current().bytes(), before.bytes());
  EXPECT_TRUE(form->document().saved()) << "nothing was applied";
}

}  // namespace
}  // namespace marivel::testing
