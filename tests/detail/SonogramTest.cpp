// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DetailSounds.h"
#include "detail/Sonogram.h"

namespace marivel::testing {
namespace {

struct Tone {
  std::uint32_t rate;
  int fftSize;
  double hertz;
};

void PrintTo(const Tone& t, std::ostream* os) {
  *os << t.hertz << " Hz at " << t.rate << " per second, FFT of " << t.fftSize;
}

class ToneTest : public ::testing::TestWithParam<Tone> {};

INSTANTIATE_TEST_SUITE_P(Tones, ToneTest,
                         ::testing::Values(Tone{44100, 1024, 1000}, Tone{44100, 4096, 440},
                                           Tone{11025, 256, 3000}, Tone{22050, 2048, 6000.5},
                                           Tone{44100, 512, 15000}));

// Frame by frame, the loudest bin is the one nearest the tone's frequency.
TEST_P(ToneTest, ThePeakBinIsTheTonesFrequency) {
  const Tone tone = GetParam();
  const SoundSlot sound = sweep(std::int32_t(tone.rate / 2), tone.rate, tone.hertz, tone.hertz);
  const Sonogram sonogram(SampleSummary(sound), tone.fftSize);
  const auto expected = std::lround(tone.hertz * tone.fftSize / tone.rate);
  const std::int64_t hop = sonogram.hop();
  // The frames whose window lies wholly within the sound.
  int checked = 0;
  for (std::int64_t frame = 0; frame < sonogram.frames(); ++frame) {
    if (frame * hop < tone.fftSize / 2 || frame * hop + tone.fftSize / 2 > sound.sampleCount())
      continue;
    const float* levels = sonogram.frame(frame);
    const auto peak = std::max_element(levels, levels + sonogram.bins()) - levels;
    ASSERT_EQ(peak, expected) << "frame " << frame;
    ++checked;
  }
  EXPECT_GT(checked, 3);
}

// A sine of half full scale on a bin's own frequency reads -6 dB there, and the frames
// beyond the sound's ends (at the floor) only begin where its samples stop.
TEST(SonogramTest, ASineOnABinReadsItsLevelInDecibelsOfFullScale) {
  const double hertz = 32.0 * 44100 / 1024;
  const Sonogram sonogram(SampleSummary(sweep(44100, 44100, hertz, hertz, 0.5)), 1024);
  EXPECT_EQ(sonogram.frames(), (44100 + 511) / 512);
  EXPECT_NEAR(sonogram.frame(40)[32], 20 * std::log10(0.5), 0.05);
  EXPECT_LT(sonogram.frame(40)[40], -60) << "far from the tone, well below it";
}

TEST(SonogramTest, SilenceLiesAtTheFloor) {
  const Sonogram sonogram(SampleSummary(soundOf(4000, 128)), 256);
  for (std::int64_t frame = 0; frame < sonogram.frames(); ++frame)
    for (int bin = 0; bin < sonogram.bins(); ++bin)
      ASSERT_EQ(sonogram.frame(frame)[bin], SonogramFloor);
}

// The picture's row of each column where the colour is the brightest (the colour scale
// brightens with the level).
int brightestRow(const RgbImage& picture, int column) {
  int best = 0, bestSum = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const Rgb c = picture.pixel(column, y);
    const int sum = redOf(c) + greenOf(c) + blueOf(c);
    if (sum > bestSum) best = y, bestSum = sum;
  }
  return best;
}

TEST(SonogramTest, TheColourScaleBrightensWithTheLevel) {
  int previous = -1;
  for (float level = SonogramFloor; level <= 0; level += 0.5f) {
    const Rgb c = sonogramColour(level);
    const int sum = redOf(c) + greenOf(c) + blueOf(c);
    ASSERT_GT(sum, previous) << level;
    previous = sum;
  }
  EXPECT_EQ(sonogramColour(SonogramFloor), Black);
}

// A tone rising from 200 Hz to 8 kHz draws a line that rises across the picture, at the row
// of its frequency on the logarithmic axis.
TEST(SonogramTest, ARisingToneDrawsARisingLine) {
  const std::int32_t count = 2 * 44100;
  const SoundSlot sound = sweep(count, 44100, 200, 8000);
  const Sonogram sonogram(SampleSummary(sound), 1024);
  RgbImage picture(400, 240);
  drawSonogram(sonogram, 44100, {0, count}, picture);
  const FrequencyAxis axis(44100, 1024, 240);
  int previous = 240;
  for (int column = 10; column < 390; ++column) {
    const SampleStretch covered = columnSamples({0, count}, 400, column);
    const double middle = double(covered.begin + covered.end) / 2 / 44100;
    const double hertz = 200 + (8000 - 200) * middle / 2;  // the sweep's frequency then
    const int row = brightestRow(picture, column);
    // Within the rows of one bin, which low down spans several.
    const double binRows = axis.rowOf(hertz) - axis.rowOf(hertz + 44100.0 / 1024);
    EXPECT_NEAR(row, axis.rowOf(hertz), binRows + 1) << column;
    EXPECT_LE(row, previous) << column;
    previous = row;
  }
  EXPECT_NEAR(axis.frequencyAt(axis.rowOf(1234.5)), 1234.5, 1e-6);
  EXPECT_EQ(axis.highest(), 22050);
  EXPECT_NEAR(axis.rowOf(22050), 0, 1e-9);
}

}  // namespace
}  // namespace marivel::testing
