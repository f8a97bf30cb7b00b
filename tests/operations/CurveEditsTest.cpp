// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "EditSounds.h"
#include "operations/CurveEdits.h"
#include "operations/NoiseGenerator.h"

namespace marivel {
namespace {

using ::testing::ElementsAreArray;

// ---------------------------------------------------------------- curve value

TEST(CurveValueTest, InterpolatesBetweenPointsAndWrapsToPointZero) {
  EditCurve curve;
  curve.PointCount = 40;
  curve.Points.fill(50);
  curve.Points[0] = 10;
  curve.Points[20] = 30;
  curve.Points[21] = 40;
  curve.Points[39] = 90;
  curve.Points[40] = 77;  // beyond the curve: never read
  struct Case {
    long double phase;
    long double value;
  };
  const Case cases[] = {
      {0.0L, 10},
      {20.0L / 40, 30},
      {20.5L / 40, 35},
      {39.5L / 40, 50},  // between the last point and point 0
      // Rounded to single, the position becomes 40: point 0, nothing beyond.
      {1.0L - 0x1p-40L, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(curveValue(curve, c.phase), c.value) << c.phase;
}

TEST(SamplePhase, StartsAtZeroAndRepeatsEveryPeriod) {
  // 8 samples per second and a period of half a second: four samples per period.
  EXPECT_EQ(samplePhase(0, 8, 0.5f), 0.0L);
  EXPECT_EQ(samplePhase(1, 8, 0.5f), 0.25L);
  EXPECT_EQ(samplePhase(7, 8, 0.5f), 0.75L);
  EXPECT_EQ(samplePhase(8, 8, 0.5f), 0.0L);
  // No period (a fit over an empty sound) never reaches past the curve.
  EXPECT_EQ(samplePhase(3, 8, 0.0f), 0.0L);
}

// ---------------------------------------------------------------- in-place modes

enum class Mode { Waveform, Volume, Noise, Mix };

SoundSlot runMode(Mode mode, const SoundSlot& current, const CurveEditInputs& inputs,
                  int volume = 100) {
  NoiseGenerator noise;
  switch (mode) {
    case Mode::Waveform:
      return waveformEdit(current, inputs, volume);
    case Mode::Volume:
      return volumeEdit(current, inputs);
    case Mode::Noise:
      return noiseEdit(current, inputs, noise);
    case Mode::Mix:
      return mixEdit(current, inputs, soundOf(ramp(64, 0, 4), 1));
  }
  return {};
}

struct SampleCase {
  std::string name;
  Mode mode;
  std::uint16_t align;
  int level;   // every point
  int volume;  // SB1, waveform only
  std::vector<int> before;
  std::vector<int> after;
};

class InPlaceSamples : public ::testing::TestWithParam<SampleCase> {};

TEST_P(InPlaceSamples, ChangeEverySelectedSample) {
  const SampleCase& c = GetParam();
  const SoundSlot current = soundOf(c.before, c.align);
  const auto count = std::int32_t(c.before.size());
  const SoundSlot work = runMode(c.mode, current, flat(c.level, 1, count), c.volume);
  expectConsistent(work);
  EXPECT_EQ(work.format(), current.format());
  EXPECT_THAT(samplesOf(work), ElementsAreArray(c.after));
}

const std::vector<int> Bytes{0, 1, 100, 127, 128, 129, 200, 254, 255};
const std::vector<int> Words{-32768, -32767, -1000, -1, 0, 1, 1000, 32766, 32767};

INSTANTIATE_TEST_SUITE_P(
    Modes, InPlaceSamples,
    ::testing::Values(
        SampleCase{"WaveformFlat8", Mode::Waveform, 1, 50, 100, Bytes, Bytes},
        SampleCase{"WaveformFlat16", Mode::Waveform, 2, 50, 100, Words, Words},
        SampleCase{"WaveformVolumeZero8", Mode::Waveform, 1, 99, 0, Bytes, Bytes},
        SampleCase{"WaveformVolumeZero16", Mode::Waveform, 2, 0, 0, Words, Words},
        // 255 x 0.49 = 124.95 is added and the sum truncated.
        SampleCase{"WaveformTop8",
                   Mode::Waveform,
                   1,
                   99,
                   100,
                   {0, 128, 130, 131, 255},
                   {124, 252, 254, 255, 255}},
        // At half volume 62.475 is added.
        SampleCase{
            "WaveformTopHalfVolume8", Mode::Waveform, 1, 99, 50, {0, 128, 200}, {62, 190, 255}},
        // -127.5 is added; the +128 comes before the truncation, so 128 gives 0.
        SampleCase{"WaveformBottom8", Mode::Waveform, 1, 0, 100, {0, 128, 255}, {0, 0, 127}},
        // -32767.5 is added and the sum truncated toward zero.
        SampleCase{"WaveformBottom16",
                   Mode::Waveform,
                   2,
                   0,
                   100,
                   {0, -1, 1000, 32767},
                   {-32767, -32768, -31767, 0}},
        SampleCase{"VolumeFlat8", Mode::Volume, 1, 50, 0, Bytes, Bytes},
        SampleCase{"VolumeFlat16", Mode::Volume, 2, 50, 0, Words, Words},
        SampleCase{"VolumeZero8", Mode::Volume, 1, 0, 0, Bytes, std::vector<int>(9, 128)},
        SampleCase{"VolumeZero16", Mode::Volume, 2, 0, 0, Words, std::vector<int>(9, 0)},
        // g = 0.5: the offset from 128 is halved and truncated toward the centre line.
        SampleCase{"VolumeHalf8",
                   Mode::Volume,
                   1,
                   25,
                   0,
                   {0, 126, 127, 129, 130, 255},
                   {64, 127, 128, 128, 129, 191}},
        // g = 1.98 (as a single, a little more): clamped at both ends.
        SampleCase{"VolumeDouble8",
                   Mode::Volume,
                   1,
                   99,
                   0,
                   {0, 127, 129, 130, 255},
                   {0, 127, 129, 131, 255}},
        SampleCase{"VolumeDouble16",
                   Mode::Volume,
                   2,
                   99,
                   0,
                   {-20000, -1, 100, 20000},
                   {-32768, -1, 198, 32767}},
        SampleCase{"NoiseZero8", Mode::Noise, 1, 0, 0, Bytes, Bytes},
        SampleCase{"NoiseZero16", Mode::Noise, 2, 0, 0, Words, Words},
        SampleCase{"MixZero8", Mode::Mix, 1, 0, 0, Bytes, Bytes},
        SampleCase{"MixZero16", Mode::Mix, 2, 0, 0, Words, Words}),
    [](const auto& info) { return info.param.name; });

TEST(InPlaceEdits, ChangeOnlyTheSelectionWithThePhaseFromItsFirstSample) {
  // Four samples per period; the curve is 0 at phase 0 only, so volume silences the first
  // sample of each period, counted from the selection's start.
  CurveEditInputs inputs = flat(50, 3, 10);
  inputs.curve.PointCount = 4;
  inputs.curve.Points[0] = 0;
  inputs.period = 0.5f;
  const SoundSlot current = soundOf(std::vector<int>(12, 200), 1, 8);
  const std::vector<int> expected{200, 200, 128, 200, 200, 200, 128, 200, 200, 200, 200, 200};
  EXPECT_THAT(samplesOf(volumeEdit(current, inputs)), ElementsAreArray(expected));
}

TEST(InPlaceEdits, OneSelectedSampleTakesPointZero) {
  CurveEditInputs inputs = flat(50, 2, 2);
  inputs.curve.Points[0] = 0;
  const SoundSlot current = soundOf({10, 20, 30}, 1);
  EXPECT_THAT(samplesOf(volumeEdit(current, inputs)), ElementsAreArray({10, 128, 30}));
}

TEST(InPlaceEdits, OtherSampleWidthsAndEmptySoundsAreCopiedUnchanged) {
  for (Mode mode : {Mode::Waveform, Mode::Volume, Mode::Noise, Mode::Mix}) {
    const SoundSlot wide = soundOf({1, 2, 3}, 3);
    const SoundSlot work = runMode(mode, wide, flat(99, 1, 3));
    EXPECT_EQ(*work.bytes(), *wide.bytes());
    EXPECT_EQ(work.sampleCount(), 3);
    // An empty sound: SelEnd comes out as 0 or 1 and names no sample.
    const SoundSlot empty = soundOf({}, 1);
    for (std::int32_t selEnd : {0, 1}) {
      const SoundSlot none = runMode(mode, empty, flat(99, 1, selEnd));
      EXPECT_EQ(none.sampleCount(), 0);
      EXPECT_TRUE(none.bytes()->empty());
    }
  }
}

// ---------------------------------------------------------------- noise

TEST(NoiseEdit, BlendsWithOneDrawPerSelectedSample) {
  // At level 50, m = 0.5: 8-bit noise r < 128 centred by 64, 16-bit noise half of r - 32768.
  const std::vector<int> bytes{0, 100, 128, 255};
  const std::vector<int> words{-32768, -3, 0, 32767};
  NoiseGenerator noise;
  NoiseGenerator reference;
  const SoundSlot eight = noiseEdit(soundOf(bytes, 1), flat(50, 1, 4), noise);
  const SoundSlot sixteen = noiseEdit(soundOf(words, 2), flat(50, 1, 4), noise);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int r = int(reference.below(128));
    const int expected = int(std::trunc(0.5 * (bytes[i] - 128) + (r - 64))) + 128;
    EXPECT_EQ(samplesOf(eight)[i], std::clamp(expected, 0, 255)) << i;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    const int added = int(std::trunc(0.5 * (int(reference.below(65536)) - 32768)));
    const int expected = int(std::trunc(0.5 * words[i] + added));
    EXPECT_EQ(samplesOf(sixteen)[i], std::clamp(expected, -32768, 32767)) << i;
  }
}

TEST(NoiseEdit, AtLevelZeroTheGeneratorStillAdvancesOncePerSample) {
  for (std::uint16_t align : {std::uint16_t(1), std::uint16_t(2)}) {
    NoiseGenerator noise;
    NoiseGenerator reference;
    noiseEdit(soundOf(std::vector<int>(10, 3), align), flat(0, 3, 7), noise);
    for (int i = 0; i < 5; ++i) reference.below(align == 1 ? 0 : 65536);
    EXPECT_EQ(noise.below(1000000), reference.below(1000000)) << "align " << align;
  }
}

// ---------------------------------------------------------------- mixing

TEST(MixEdit, AddsTheMixingSoundScaledByTheCurve) {
  struct Case {
    std::string name;
    std::uint16_t align;
    int level;
    int current;
    int mixing;  // in the same format as the current sound
    int expected;
  };
  const Case cases[] = {
      // (250 - 128) x 0.99 + 72 = 192.78: 192 + 128, clamped.
      {"EightBitClamped", 1, 99, 200, 250, 255},
      {"EightBitHalf", 1, 50, 100, 28, 50},
      {"SixteenBitHalf", 2, 50, 0, -20000, -10000},
      {"SixteenBitClamped", 2, 99, -30000, -20000, -32768},
  };
  for (const Case& c : cases) {
    const SoundSlot current = soundOf({c.current, c.current}, c.align);
    const SoundSlot mixing = soundOf({c.mixing, c.mixing}, c.align);
    EXPECT_THAT(samplesOf(mixEdit(current, flat(c.level, 1, 2), mixing)),
                ElementsAreArray({c.expected, c.expected}))
        << c.name;
  }
}

TEST(MixEdit, ConvertsTheMixingSoundToTheCurrentFormat) {
  // 22050-Hz 16-bit into 11025-Hz 8-bit: every second mixing sample, in 8 bits.
  std::vector<int> mixingSamples;
  for (int k = 0; k < 8; ++k) {
    mixingSamples.push_back(-32768 + 9000 * k);
    mixingSamples.push_back(30000);
  }
  const SoundSlot mixing = soundOf(mixingSamples, 2, 22050);
  const SoundSlot current = soundOf(std::vector<int>(8, 128), 1, 11025);
  const std::vector<int> mixed = samplesOf(mixEdit(current, flat(99, 1, 8), mixing));
  for (int k = 0; k < 8; ++k) {
    const int m = (mixingSamples[2 * k] + 32768) / 256;
    EXPECT_EQ(mixed[k], int(std::trunc((m - 128) * double(0.99f))) + 128) << k;
  }
}

TEST(MixEdit, StartsAtTheSelectionAndStopsWhereTheMixingSoundEnds) {
  // A quarter-length mixing sound over a selection that starts at sample 11 (1-based).
  const SoundSlot mixing = soundOf(std::vector<int>(5, 228), 1, 100);
  const SoundSlot current = soundOf(std::vector<int>(40, 128), 1, 100);
  const std::vector<int> mixed = samplesOf(mixEdit(current, flat(50, 11, 30), mixing));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(mixed[i], i >= 10 && i < 15 ? 178 : 128) << i;
}

}  // namespace
}  // namespace marivel
