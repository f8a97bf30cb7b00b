// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <cstdio>
#include <string>
#include <vector>

#include "audioio/SoundImport.h"
#include "operations/CurveEdits.h"
#include "operations/NoiseGenerator.h"
#include "scripted/Sha256.h"
#include "support/FormFixture.h"
#include "support/SoundFiles.h"
#include "wavefile/WaveReader.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

// Drives the form through its six edit modes, H1 to H6, and checks what Test (Button4) and Apply
// (Button5) make of the current sound. Test builds the edit into the work sound, writes it to the
// scratch file and plays that; Apply puts the result into the current sound. A built result is
// kept until a change such as a new mode or volume discards it. Several tests therefore overwrite
// the scratch file with known spoil bytes: if these are still there afterwards, nothing was built
// again. Answers to dialogs and messages are queued before the click that needs them.
class WaveEditTest : public FormFixture {
 protected:
  // The samples of the scratch file, as bytes.
  std::vector<std::uint8_t> scratchBytes() const {
    const WaveReadResult scratch = readWaveFile(form->preview().scratchPath());
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value. After a failure the caller still gets whatever bytes the reader returned.
    EXPECT_EQ(scratch.status, WaveReadStatus::Loaded);
    return scratch.bytes;
  }

  // An 8-bit mono file at 11025 samples per second.
  std::string mixingFile(const std::string& name, std::vector<std::uint8_t> samples) {
    const std::string path = dir.file(name);
    // Writing under a name already used replaces that file, which the test of repeated builds
    // relies on to change a file after it was chosen.
    writeFile(path, encodeWave(NewSoundFormat, samples.data(), std::uint32_t(samples.size())));
    return path;
  }
  void chooseMixingFile(const std::string& path) {
    // The mode comes first because Panel3 is visible only in H6. The choice is queued before the
    // panel is clicked, as the click opens the dialog.
    form->click("H6");
    platform->queueChoice(path);
    form->click("Panel3");
  }
  std::vector<PlatformEvent> messages() const { return platform->eventsOf(Kind::Message); }
};

TEST_F(WaveEditTest, ModeButtonsShowTheirControlsAndLabelsAndDiscard) {
  const struct {
    const char* mode;
    bool volumeBar, mixingPanel;
    const char *top, *middle, *bottom;
  } cases[] = {
      {"H1", true, false, "", "", ""},
      {"H2", false, false, "200%", "100%", "  0%"},
      {"H3", false, false, "200%", "100%", " 50%"},
      {"H4", false, false, "100%", " 50%", "  0%"},
      {"H5", false, false, "", "削除", ""},
      {"H6", false, true, "100%", " 50%", "  0%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    start({});
    // H1 is checked at start, and a click on the checked button raises nothing.
    form->click(c.mode == std::string("H1") ? "H2" : "H1");
    // Builds a result in another mode, so that the click on the mode under test has something to
    // discard.
    form->click("Button4");
    ASSERT_EQ(state(), BuiltResult::CurveEdit);
    form->click(c.mode);
    EXPECT_EQ(state(), BuiltResult::None);
    EXPECT_FALSE(work().hasBytes());
    EXPECT_EQ(form->controls()["SB1"].visible, c.volumeBar);
    EXPECT_EQ(form->controls()["Label10"].visible, c.volumeBar);
    EXPECT_EQ(form->controls()["Panel3"].visible, c.mixingPanel);
    EXPECT_EQ(form->controls()["Label1"].caption, c.top);
    EXPECT_EQ(form->controls()["Label2"].caption, c.middle);
    EXPECT_EQ(form->controls()["Label3"].caption, c.bottom);
  }
}

TEST_F(WaveEditTest, TestTwiceBuildsOnceAndAModeOrVolumeChangeBuildsAgain) {
  fillCurve(99);
  form->click("Button4");
  // 255 x 0.49 = 124.95 over the silence at 128 is 252.95, cut to 252.
  EXPECT_EQ(scratchBytes(), std::vector<std::uint8_t>(11025, 252));
  // The second Test must play the file as it finds it. A new build would write the scratch file
  // again, and the hash played would not be that of the spoil.
  spoilScratch();
  form->click("Button4");
  EXPECT_EQ(lastPlayedHash(), spoilHash()) << "the second Test must not build again";

  form->scroll("SB1", 0);
  EXPECT_EQ(form->controls()["Label10"].caption, "0%");
  EXPECT_EQ(state(), BuiltResult::None);
  form->click("Button4");
  EXPECT_EQ(scratchBytes(), std::vector<std::uint8_t>(11025, 128));

  spoilScratch();
  // Going away and back ends in the same mode with the same inputs, yet the result is dropped on
  // the way and the next Test builds anew.
  form->click("H2");
  form->click("H1");
  form->click("Button4");
  EXPECT_NE(lastPlayedHash(), spoilHash());
  // One for each of the four clicks on Test, whether it built or not.
  EXPECT_EQ(count(Kind::Play), 4u);
}

TEST_F(WaveEditTest, ApplyCommitsTheTestedResultAndMarksTheDocumentUnsaved) {
  fillCurve(99);
  form->scroll("SB1", 75);
  EXPECT_EQ(form->controls()["Label10"].caption, "75%");
  form->click("Button4");
  // Spoiled between Test and Apply: if Apply took its bytes from the scratch file, the spoil would
  // end up in the current sound; if it built again through the file, the spoil would be gone.
  spoilScratch();
  form->click("Button5");
  // 255 x 0.49 x 0.75 = 93.71 over silence; the tested result, not a new build.
  EXPECT_EQ(*current().bytes(), ByteBlock(11025, 221));
  EXPECT_EQ(readFile(form->preview().scratchPath()), spoil);
  EXPECT_EQ(current().format(), NewSoundFormat);
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_FALSE(form->document().saved());
  EXPECT_EQ(count(Kind::Play), 1u) << "Apply plays nothing";
}

TEST_F(WaveEditTest, EachModeEditsTheSelectionTheMarkersGive) {
  // A varied sound first, so that every mode shows.
  std::vector<std::uint8_t> values;
  // 37 and 100 have no common factor, so the 40 values all differ: 0, 37, 74, 11, 48 and so on,
  // all below 100.
  for (int i = 0; i < 40; ++i) values.push_back(std::uint8_t((i * 37) % 100));
  drawCurve(values);
  form->scroll("SBHensyu", 100);  // a decade up: 0.01 s
  ASSERT_EQ(form->curveEditor().period(), 0.01f);
  // Applied without a Test before it, in H1, the mode checked at start.
  form->click("Button5");
  // The markers at a quarter and three quarters of the overview.
  moveMarkers(104, 311);
  // A copy, so that the expected sounds are computed from samples the form can't change.
  const SoundSlot before = copyOfSound(current());
  const std::int32_t n = before.sampleCount();
  // A left edge of 104 is column 104 of 416, a quarter; a right edge of 311 ends at column 312,
  // three quarters. With n = 11025 the selection is 2757 to 8269.
  const CurveEditInputs inputs{form->curveEditor().curve(), form->curveEditor().period(),
                               (n - 1) / 4 + 1, 3 * (n - 1) / 4 + 1};
  // The H4 case holds only if the form's noise gives the same values as this fresh generator, so
  // the noise has to be repeatable from run to run.
  NoiseGenerator noise;
  const struct {
    const char* mode;
    SoundSlot expected;
  } cases[] = {
      {"H2", volumeEdit(before, inputs)},
      {"H3", pitchEdit(before, inputs)},
      {"H4", noiseEdit(before, inputs, noise)},
      {"H5", deleteEdit(before, inputs.selStart, inputs.selEnd)},
      {"H6", copyOfSound(before)},  // no mixing file chosen
      {"H1", waveformEdit(before, inputs, 100)},
  };
  // Only Test is pressed here, never Apply, so each mode starts from the same current sound. With
  // H1 last, each click changes the mode and so drops the result of the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    form->click(c.mode);
    form->click("Button4");
    // Looked at after the Test, because moving the markers alone doesn't take the selection; the
    // build does.
    EXPECT_EQ(form->markers().selection().first, inputs.selStart);
    EXPECT_EQ(form->markers().selection().last, inputs.selEnd);
    EXPECT_EQ(scratchBytes(), *c.expected.bytes());
    // The length matters for H5, which takes the selected samples out.
    EXPECT_EQ(work().sampleCount(), c.expected.sampleCount());
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(WaveEditTest, ChoosingTheMixingFileSetsItsNameAndARefusalKeepsIt) {
  const std::string good = mixingFile("good.wav", std::vector<std::uint8_t>(100, 228));
  chooseMixingFile(good);
  EXPECT_EQ(form->editModes().mixFile(), good);
  EXPECT_EQ(form->controls()["Panel3"].caption, "good.wav");
  const auto dialogs = platform->eventsOf(Kind::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].dialog.title, "ミキシングするファイル");

  const std::string bad = dir.file("bad.wav");
  // Twelve bytes of plain text, with no WAVE header. The refusal leaves both the path and the
  // caption as they were.
  writeFile(bad, {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '!', '!'});
  platform->queueChoice(bad);
  platform->queueAnswer(MessageAnswer::Ok);
  form->click("Panel3");
  // A cancelled dialog also keeps the file, and without a message: the one counted below is the
  // refusal of bad.wav.
  platform->queueChoice(std::nullopt);
  form->click("Panel3");
  EXPECT_EQ(form->editModes().mixFile(), good);
  EXPECT_EQ(form->controls()["Panel3"].caption, "good.wav");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].message.text, "このファイルは\rWAVEファイルではありません");
}

TEST_F(WaveEditTest, MixingReadsTheFileAtEveryBuild) {
  const std::string path = mixingFile("mix.wav", std::vector<std::uint8_t>(5512, 228));
  chooseMixingFile(path);
  form->click("Button4");
  // At level 50 half of (228 - 128) is added for the file's half second, then nothing.
  std::vector<std::uint8_t> expected(11025, 128);
  std::fill_n(expected.begin(), 5512, std::uint8_t(178));
  EXPECT_EQ(scratchBytes(), expected);

  // The file changed after it was chosen: mixed as it is now.
  mixingFile("mix.wav", std::vector<std::uint8_t>(11025, 28));
  // Leaving the mode and coming back discards the last result; without this, Test would play it
  // again and never read the changed file. Half of (28 - 128) is -50, and 128 - 50 = 78.
  form->click("H1");
  form->click("H6");
  form->click("Button4");
  EXPECT_EQ(scratchBytes(), std::vector<std::uint8_t>(11025, 78));

  // Deleted: the reader's message at the next Test, then the unchanged sound plays.
  std::remove(path.c_str());
  form->click("H1");
  form->click("H6");
  platform->queueAnswer(MessageAnswer::Ok);
  form->click("Button4");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].message.text, path + "\r\rファイルのオープンに失敗しました。");
  EXPECT_EQ(state(), BuiltResult::CurveEdit);
  EXPECT_EQ(scratchBytes(), std::vector<std::uint8_t>(11025, 128));
  // All three Tests played, the one whose file was missing too.
  EXPECT_EQ(count(Kind::Play), 3u);
}

// A file that only Import reads is mixed exactly as the WAV file of Import's sound: through
// the same conversion to the current rate and width.
TEST_F(WaveEditTest, AFileThatOnlyImportReadsIsMixedAsTheWaveOfItsImport) {
  // 9600 frames at 48000 per second last 0.2 s. The channels carry 700 Hz and 900 Hz, so they
  // differ, and neither the rate nor the channel count is that of the current sound.
  const auto tone =
      frames(9600, 2, [](std::size_t f, int c) { return sine(700 + 200 * c, 48000, f); });
  for (const auto& [name, format] : {std::pair{"take.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                     std::pair{"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24}}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    ASSERT_TRUE(writeSoundFile(path, format, 2, 48000, tone));
    const ImportResult imported = importSoundFile(path);
    ASSERT_EQ(imported.status, ImportStatus::Imported);
    const std::string wave = dir.file("imported.wav");
    // Import's own result written out as a plain WAV file. Mixing that gives the bytes which
    // mixing the original file must match.
    writeFile(wave, encodeWave(imported.sound.format, imported.sound.bytes.data(),
                               std::uint32_t(imported.sound.bytes.size())));
    chooseMixingFile(wave);
    form->click("Button4");
    const std::vector<std::uint8_t> expected = scratchBytes();
    // Were nothing mixed in either case, both results would be plain silence and the comparison
    // below would prove nothing.
    ASSERT_NE(expected, std::vector<std::uint8_t>(11025, 128)) << "something was mixed";

    platform->clearEvents();
    chooseMixingFile(path);
    EXPECT_EQ(form->editModes().mixFile(), path);
    EXPECT_EQ(form->controls()["Panel3"].caption, name);
    form->click("Button4");
    EXPECT_EQ(scratchBytes(), expected);
    EXPECT_TRUE(messages().empty()) << "taken without a word";
  }
}

TEST_F(WaveEditTest, MixingWithoutAFileSaysNothingAndAppliesTheUnchangedSound) {
  form->click("H6");
  // Apply with no Test before it. The bytes come out the same, but the document still counts as
  // changed.
  form->click("Button5");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(*current().bytes(), ByteBlock(11025, 128));
  EXPECT_FALSE(form->document().saved());
}

}  // namespace
}  // namespace marivel::testing
