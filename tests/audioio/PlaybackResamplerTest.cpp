// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audioio/PlaybackResampler.h"

namespace marivel {
namespace {

// The result lasts as long as the input: its length is the input's in time.
struct LengthCase {
  double fromRate, toRate;
  std::size_t samples, expected;
};

class PlaybackResamplerLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PlaybackResamplerLengths, KeepTheDuration) {
  const LengthCase& c = GetParam();
  const std::vector<float> in(c.samples, 0.25f);
  EXPECT_EQ(resampleForPlayback(in, c.fromRate, c.toRate).size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, PlaybackResamplerLengths,
    ::testing::Values(LengthCase{1, 48000, 3, 144000}, LengthCase{49, 48000, 98, 96000},
                      LengthCase{50, 44100, 25, 22050}, LengthCase{96000, 48000, 960, 480},
                      LengthCase{7999, 48000, 7999, 48000},
                      // 1000 samples at the largest rate a file can declare: 11 µs, less than
                      // one sample at 48000.
                      LengthCase{4294967295.0, 48000, 1000, 0}, LengthCase{8000, 48000, 0, 0}));

// A steady level stays that level, and a tone keeps its pitch (zero crossings per second).
TEST(PlaybackResampler, KeepsLevelAndPitch) {
  const std::vector<float> level(490, 0.5f);  // ten seconds at 49 per second
  const std::vector<float> steady = resampleForPlayback(level, 49, 48000);
  ASSERT_EQ(steady.size(), 480000u);
  for (std::size_t i = 3 * 48000; i < 7 * 48000; i += 997) EXPECT_NEAR(steady[i], 0.5f, 0.01f);

  std::vector<float> tone(8000);  // one second of 440 Hz at 8000 per second
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = float(0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / 8000.0));
  const std::vector<float> heard = resampleForPlayback(tone, 8000, 48000);
  ASSERT_EQ(heard.size(), 48000u);
  int crossings = 0;
  for (std::size_t i = 1; i < heard.size(); ++i)
    if ((heard[i - 1] < 0) != (heard[i] < 0)) ++crossings;
  EXPECT_NEAR(crossings, 880, 4);
  float peak = 0;
  for (std::size_t i = 4800; i < 43200; ++i) peak = std::max(peak, std::abs(heard[i]));
  EXPECT_NEAR(peak, 0.5f, 0.01f);
}

}  // namespace
}  // namespace marivel
