// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EditSounds.h"
#include "operations/Normalize.h"

namespace marivel {
namespace {

using ::testing::ElementsAre;

TEST(NormalizedPeak, IsTheFullScaleAtTheLevelRounded) {
  // By hand: 32767 x 0.8912509 = 29203.6, 127 x 0.8912509 = 113.2, 32767 x 0.001 = 32.8,
  // 32767 x 0.5011872 = 16422.3.
  EXPECT_EQ(normalizedPeak(32767, -10), 29204);
  EXPECT_EQ(normalizedPeak(127, -10), 113);
  EXPECT_EQ(normalizedPeak(32767, -600), 33);
  EXPECT_EQ(normalizedPeak(32767, -60), 16422);
  EXPECT_EQ(normalizedPeak(32767, 0), 32767);
}

// The double power rounds as the exact one would: over every level, no product lies near a
// half, and the extended-precision power gives the same peak.
TEST(NormalizedPeak, NoLevelLiesNearAHalf) {
  for (const int full : {127, 32767}) {
    for (int tenths = NormalizeTenthsLowest; tenths <= 0; ++tenths) {
      const long double exact = full * std::pow(10.0L, tenths / 200.0L);
      const long double fraction = exact - std::floor(exact);
      ASSERT_GT(std::fabs(fraction - 0.5L), 1e-9L) << full << " " << tenths;
      ASSERT_EQ(normalizedPeak(full, tenths), std::lround(exact)) << full << " " << tenths;
    }
  }
}

TEST(NormalizeEdit, ScalesTheSelectionsPeakToTheLevelRoundingHalvesAway) {
  // 16 bits: T / P = 29204 / 2000; 3 x 14.602 = 43.8.
  const SoundSlot wide = normalizeEdit(soundOf({1000, -2000, 500, 3}, 2), 1, 4, -10);
  EXPECT_THAT(samplesOf(wide), ElementsAre(14602, -29204, 7301, 44));
  // 8 bits around 128: T / P = 113 / 100; 50 x 1.13 = 56.5 goes to 57, -100 to -113.
  const SoundSlot narrow = normalizeEdit(soundOf({128, 178, 28, 129}, 1), 1, 4, -10);
  EXPECT_THAT(samplesOf(narrow), ElementsAre(128, 185, 15, 129));
  expectConsistent(narrow);
}

TEST(NormalizeEdit, ChangesOnlyTheSelectionAndLeavesSilenceAsItIs) {
  const SoundSlot part = normalizeEdit(soundOf({30000, 100, -50, 30000}, 2), 2, 3, 0);
  EXPECT_THAT(samplesOf(part), ElementsAre(30000, 32767, -16384, 30000));  // -16383.5 away
  const std::vector<int> silence = {128, 128, 128};
  EXPECT_EQ(samplesOf(normalizeEdit(soundOf(silence, 1), 1, 3, -10)), silence);
  EXPECT_EQ(samplesOf(normalizeEdit(soundOf(silence, 1), 0, 3, -10)), silence) << "no sample";
}

}  // namespace
}  // namespace marivel
