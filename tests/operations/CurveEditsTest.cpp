// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "EditSounds.h"
#include "curve/CurvePresets.h"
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

// ---------------------------------------------------------------- read once

TEST(OnceCurveValue, RunsFromTheFirstPointToTheLastWithoutRunningBack) {
  EditCurve curve;
  curve.PointCount = 4;
  curve.Points.fill(77);  // beyond the curve: never read
  curve.Points[0] = 10, curve.Points[1] = 40, curve.Points[2] = 20, curve.Points[3] = 90;
  // Over 6 steps the position is along / 2.
  EXPECT_EQ(onceCurveValue(curve, 0, 6), 10);
  EXPECT_EQ(onceCurveValue(curve, 2, 6), 40);
  EXPECT_EQ(onceCurveValue(curve, 3, 6), 30);
  EXPECT_EQ(onceCurveValue(curve, 5, 6), 55);
  EXPECT_EQ(onceCurveValue(curve, 6, 6), 90) << "the last point, not point 0 again";
  EXPECT_EQ(onceCurveValue(curve, 0, 0), 10) << "a single sample takes the first point";
}

// The largest magnitude in each block of samples.
std::vector<int> blockPeaks(const std::vector<int>& samples, std::size_t block) {
  std::vector<int> peaks;
  for (std::size_t at = 0; at < samples.size(); at += block) {
    int peak = 0;
    for (std::size_t i = at; i < std::min(samples.size(), at + block); ++i)
      peak = std::max(peak, std::abs(samples[i]));
    peaks.push_back(peak);
  }
  return peaks;
}

TEST(OnceVolume, TheDecayOverAFullScaleSineFallsToSilenceWithoutClipping) {
  constexpr std::uint32_t rate = 44100;
  std::vector<int> sine;
  for (int i = 0; i < 13230; ++i)  // 0.3 seconds of 440 Hz at full scale
    sine.push_back(int(std::lround(32767 * std::sin(2 * M_PI * 440 * i / rate))));
  CurveEditInputs inputs = flat(0, 1, std::int32_t(sine.size()));
  fillShape(inputs.curve, CurveShape::Decay, {0, 50});  // as chosen in the volume mode
  inputs.period = float(sine.size()) / rate;
  inputs.once = true;
  const std::vector<int> after = samplesOf(volumeEdit(soundOf(sine, 2, rate), inputs));
  const std::vector<int> peaks = blockPeaks(after, rate / 100);
  for (std::size_t b = 1; b < peaks.size(); ++b) EXPECT_LE(peaks[b], peaks[b - 1]) << b;
  EXPECT_LT(peaks[peaks.size() / 2], peaks[0] / 4) << "a fall, not a level";
  EXPECT_LT(peaks.back(), 32767 / 100);
  EXPECT_EQ(after.back(), 0) << "the last point, 0, at the last sample";
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [](int s) { return std::abs(s) >= 32767; }),
            0);
  // Repeated, the closed curve runs back to its first point over its last segment.
  inputs.once = false;
  const std::vector<int> repeated = samplesOf(volumeEdit(soundOf(sine, 2, rate), inputs));
  EXPECT_GT(blockPeaks(repeated, rate / 100).back(), 32767 / 10);
}

TEST(OncePitch, ARisingLineSpeedsUpOverTheWholeSelection) {
  // A ramp read at the curve's speed: the step between output samples is the speed.
  const std::vector<int> before = ramp(2000, -20000, 20);
  CurveEditInputs inputs = flat(0, 1, 2000);
  inputs.curve.PointCount = 2;
  inputs.curve.Points[1] = 99;
  inputs.period = 2000.0f / 11025;
  const auto steps = [&](bool once) {
    inputs.once = once;
    const std::vector<int> after = samplesOf(pitchEdit(soundOf(before, 2), inputs));
    std::vector<int> differences;
    for (std::size_t i = 2; i + 1 < after.size(); ++i)
      differences.push_back(after[i] - after[i - 1]);
    return differences;
  };
  const std::vector<int> once = steps(true);
  for (std::size_t i = 1; i < once.size(); ++i) ASSERT_GE(once[i], once[i - 1] - 1) << i;
  EXPECT_LE(once.front(), 11);         // half speed at the first sample
  EXPECT_GE(once.back(), 39);          // almost double at the last
  EXPECT_LE(steps(false).back(), 21);  // closed: back down towards half speed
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
