// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Recipes a user runs with marivel-batch, each checked on the sound it leaves: the edits,
// the conversion and the mix on freshly made sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "batch/BatchSession.h"
#include "support/TempDir.h"
#include "wavefile/WaveReader.h"
#include "wavefile/WaveWriter.h"

namespace marivel::batch {
namespace {

constexpr WaveFormat Mono16{1, 1, 11025, 22050, 2, 16, 0};
constexpr WaveFormat Mono16At22k{1, 1, 22050, 44100, 2, 16, 0};

// A sound file of the given 8-bit samples, or of 16-bit ones.
std::vector<std::uint8_t> bytesOf(const std::vector<int>& samples, bool wide) {
  std::vector<std::uint8_t> bytes;
  for (int s : samples) {
    bytes.push_back(std::uint8_t(s));
    if (wide) bytes.push_back(std::uint8_t(std::uint16_t(s) >> 8));
  }
  return bytes;
}

struct Recipe {
  const char* name;
  std::vector<int> opened;  // the sound opened at start (8-bit, 11025 per second), or none
  const char* script;       // {dir} is the program directory
  std::int32_t samples;     // of the current sound at the end
  std::vector<std::pair<std::int32_t, int>> expected;  // sample index, value
};
std::ostream& operator<<(std::ostream& os, const Recipe& r) { return os << r.name; }

class EditRecipes : public ::testing::TestWithParam<Recipe> {
 protected:
  void SetUp() override {
    ::setenv("MARIVEL_PROGRAM_DIR", dir.dir().c_str(), 1);
    // Mixing files: 8-bit samples of 250, and 22050-per-second 16-bit ones counting down
    // from -20000 by one, so that every second one shows.
    const std::vector<std::uint8_t> high(11025, 250);
    ASSERT_TRUE(writeWaveFile(dir.file("high.wav"), NewSoundFormat, high.data(), 11025).ok);
    std::vector<int> falling(22050);
    for (int i = 0; i < 22050; ++i) falling[std::size_t(i)] = -20000 - i;
    const std::vector<std::uint8_t> wide = bytesOf(falling, true);
    ASSERT_TRUE(
        writeWaveFile(dir.file("falling.wav"), Mono16At22k, wide.data(), std::uint32_t(wide.size()))
            .ok);
  }

  std::string inDir(std::string text) const {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
      text.replace(at, 5, dir.dir());
    return text;
  }

  testing::TempDir dir;
};

TEST_P(EditRecipes, LeaveTheSoundTheyDescribe) {
  const Recipe& recipe = GetParam();
  std::vector<std::string> arguments;
  if (!recipe.opened.empty()) {
    const std::vector<std::uint8_t> bytes = bytesOf(recipe.opened, false);
    ASSERT_TRUE(
        writeWaveFile(dir.file("in.wav"), NewSoundFormat, bytes.data(), std::uint32_t(bytes.size()))
            .ok);
    arguments.push_back(dir.file("in.wav"));
  }
  std::istringstream script(inDir(std::string(recipe.script) + "\ndump current {dir}out.wav\n"));
  std::ostringstream out, err;
  ASSERT_EQ(runScript(script, arguments, out, err), 0) << err.str() << out.str();

  const WaveReadResult result = readWaveFile(dir.file("out.wav"));
  ASSERT_EQ(result.status, WaveReadStatus::Loaded);
  EXPECT_EQ(result.sampleCount, recipe.samples);
  const bool wide = result.format.nBlockAlign == 2;
  for (const auto& [index, value] : recipe.expected) {
    ASSERT_LT(index, result.sampleCount);
    const std::uint8_t* at = result.bytes.data() + std::size_t(index) * (wide ? 2 : 1);
    const int sample = wide ? std::int16_t(std::uint16_t(at[0] | at[1] << 8)) : at[0];
    EXPECT_EQ(sample, value) << "sample " << index;
  }
}

// A right press fills the whole curve with the value under the pointer: row 0 is 99, row
// 74 is 25, row 99 and below 0; the flat curve of a new document is 50.
INSTANTIATE_TEST_SUITE_P(
    Recipes, EditRecipes,
    ::testing::Values(
        Recipe{"WaveformAt99RaisesSilenceTo252",
               {},
               "mouse down Image2 0 0 right\nclick Button5",
               11025,
               {{0, 252}, {11024, 252}}},
        // 100 x the gains 0.282885, 0.065748, 0 of n = 3 from the end (docs/batch.md).
        Recipe{"FadeOutExponential",
               {228, 228, 228},
               "select all\nfade out exp",
               3,
               {{0, 156}, {1, 134}, {2, 128}}},
        // The shape stays chosen: 100 x 20/27 and 7/27 of smoothstep.
        Recipe{"FadeOutTakesTheShapeChosenBefore",
               {228, 228, 228},
               "select all\nfade in s\nmenu Undo1\nfade out",
               3,
               {{0, 202}, {1, 153}, {2, 128}}},
        Recipe{"WaveformAt99ClampsLoudSamples",
               {131, 100, 3},
               "mouse down Image2 0 0 right\nclick Button5",
               3,
               {{0, 255}, {1, 224}, {2, 127}}},
        Recipe{"WaveformAt0InSixteenBitsGivesMinus32767",
               {},
               "click bit\nclick Button2\nmouse down Image2 0 99 right\nclick Button5",
               11025,
               {{0, -32767}, {11024, -32767}}},
        Recipe{"VolumeAtAQuarterHalvesTowardTheCentre",
               {129, 127, 130, 126},
               "click H2\nmouse down Image2 0 74 right\nclick Button5",
               4,
               {{0, 128}, {1, 128}, {2, 129}, {3, 127}}},
        Recipe{"PitchAtTheCentreDropsTwoSamples", {}, "click H3\nclick Button5", 11023, {}},
        Recipe{"PitchAtHalfSpeedFillsTheTenSecondBuffer",
               {},
               "scroll SBlong 100\nclick Button7\nmouse down Image1 300 50\n"
               "mouse move Image1 250 50\nmouse up Image1 250 50\n"
               "click H3\nmouse down Image2 0 99 right\nclick Button5",
               10 * 11025 - 2,
               {}},
        Recipe{"DeletingEverythingLeavesOneSilentSample",
               {7, 8, 9},
               "click H5\nclick Button5",
               1,
               {{0, 128}}},
        Recipe{"MixingAt99AddsTheFileAndClamps",
               {200, 200},
               "click H6\nchoose {dir}high.wav\nclick Panel3\nmouse down Image2 0 0 right\n"
               "click Button5",
               2,
               {{0, 255}, {1, 255}}},
        Recipe{"MixingAtTheCentreAddsHalfOfEverySecondSample",
               {},
               "click bit\nclick Button2\nclick H6\nchoose {dir}falling.wav\nclick Panel3\n"
               "click Button5",
               11025,
               {{0, -10000}, {1, -10001}, {2, -10002}}},
        Recipe{"EightToSixteenBitsAtTheSameRate",
               {0, 128, 255},
               "click bit\nclick Button2",
               3,
               {{0, -32768}, {1, 0}, {2, 32512}}},
        Recipe{"UpsamplingTakesTheMeanOfNeighbours",
               {100, 101},
               "click s2\nclick bit\nclick Button2",
               4,
               {{0, (100 - 128) * 256}, {1, -7040}, {2, (101 - 128) * 256}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marivel::batch
