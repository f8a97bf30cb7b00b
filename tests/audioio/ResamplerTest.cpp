// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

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

TEST(Resampler, EqualRatesCopy) {
  const std::vector<double> samples{0.25, -0.5, 0.125};
  EXPECT_EQ(resample(samples, 11025, 11025), samples);
}

}  // namespace
}  // namespace marivel
