// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audioio/Resampler.h"

namespace marivel {
namespace {

TEST(Resampler, LengthIsTheDurationAtTheNewRateRounded) {
  struct Case {
    std::size_t frames;
    std::uint32_t from, to;
    std::size_t expected;
  };
  const Case cases[] = {
      {48000, 48000, 44100, 44100}, {1, 48000, 44100, 1}, {3, 44100, 11025, 1},
      {2, 44100, 11025, 1},         {1, 44100, 11025, 0}, {11025, 11025, 48000, 48000},
      {7, 22050, 44100, 14},        {0, 8000, 44100, 0},  {1000, 44100, 44100, 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resampledLength(c.frames, c.from, c.to), c.expected)
        << c.frames << " " << c.from << " " << c.to;
  }
}

TEST(Resampler, KeepsATonesFrequencyAndLevel) {
  // A 1 kHz tone at 22050 Hz doubled to 44100: each output sample lies on the same sine.
  std::vector<double> tone(22050);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = 0.5 * std::sin(2 * std::numbers::pi * 1000 * double(i) / 22050);
  }
  const std::vector<double> out = resample(tone, 22050, 44100);
  ASSERT_EQ(out.size(), 44100u);
  double worst = 0;
  // Away from both ends, where the filter has the samples it needs.
  for (std::size_t i = 2000; i < out.size() - 2000; ++i) {
    const double expected = 0.5 * std::sin(2 * std::numbers::pi * 1000 * double(i) / 44100);
    worst = std::max(worst, std::abs(out[i] - expected));
  }
  EXPECT_LT(worst, 1e-3);
}

// A steady level stays that level, and a tone keeps its pitch, also far up from a low rate.
TEST(Resampler, KeepsLevelAndPitchOfPlaybackConversions) {
  const std::vector<double> level(490, 0.5);  // ten seconds at 49 per second
  const std::vector<double> steady = resample(level, 49, 48000);
  ASSERT_EQ(steady.size(), 480000u);
  for (std::size_t i = 3 * 48000; i < 7 * 48000; i += 997) EXPECT_NEAR(steady[i], 0.5, 0.01);

  std::vector<double> tone(8000);  // one second of 440 Hz at 8000 per second
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = 0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / 8000.0);
  }
  const std::vector<double> heard = resample(tone, 8000, 48000);
  ASSERT_EQ(heard.size(), 48000u);
  int crossings = 0;
  for (std::size_t i = 1; i < heard.size(); ++i) crossings += (heard[i - 1] < 0) != (heard[i] < 0);
  EXPECT_NEAR(crossings, 880, 4);
  double peak = 0;
  for (std::size_t i = 4800; i < 43200; ++i) peak = std::max(peak, std::abs(heard[i]));
  EXPECT_NEAR(peak, 0.5, 0.01);
}

// Fed in pieces of any size, the stream gives the same samples as the whole at once, and
// stops at its limit.
TEST(Resampler, PiecesGiveWhatTheWholeGives) {
  std::vector<double> noise(30011);
  std::uint32_t seed = 1;
  for (double& x : noise) {
    seed = seed * 1664525u + 1013904223u;
    x = double(seed >> 8) / double(1u << 24) - 0.5;
  }
  const std::pair<std::uint32_t, std::uint32_t> rates[] = {
      {48000, 44100}, {8000, 11025}, {96000, 44100}, {22050, 22050}};
  for (const auto& [from, to] : rates) {
    SCOPED_TRACE(from);
    const std::vector<double> whole = resample(noise, from, to);
    for (const std::size_t piece : {std::size_t(13), std::size_t(4096)}) {
      StreamResampler stream(from, to);
      std::vector<double> out;
      for (std::size_t at = 0; at < noise.size(); at += piece)
        stream.push(noise.data() + at, std::min(piece, noise.size() - at), out, whole.size());
      stream.finish(out, whole.size());
      out.resize(whole.size());
      EXPECT_EQ(out, whole) << piece;
    }
    StreamResampler limited(from, to);
    std::vector<double> first;
    limited.push(noise.data(), noise.size(), first, 100);
    limited.finish(first, 100);
    ASSERT_EQ(first.size(), std::min<std::size_t>(100, whole.size()));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), whole.begin()));
  }
}

TEST(Resampler, EqualRatesCopy) {
  const std::vector<double> samples{0.25, -0.5, 0.125};
  EXPECT_EQ(resample(samples, 11025, 11025), samples);
}

}  // namespace
}  // namespace marivel
