// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "operations/NoiseGenerator.h"

namespace marivel {
namespace {

TEST(NoiseGenerator, StartsWithThePublishedOutputsOfTheReferenceGenerator) {
  // The first outputs of the reference PCG32 seeded with (42, 54); a bound of 2^16 keeps
  // the top 16 bits of each output, with nothing to reject.
  const std::array<std::uint32_t, 6> reference{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                               0x83d2f293, 0xbfa4784b, 0xcbed606e};
  NoiseGenerator noise;
  for (std::uint32_t output : reference) EXPECT_EQ(noise.below(65536), output >> 16);
}

TEST(NoiseGenerator, TheThousandthDrawIsTheReferenceGeneratorsToo) {
  // Outputs 999 and 1000 of the same reference generator: the state runs on unchanged from
  // draw to draw, never reseeded.
  NoiseGenerator noise;
  for (int i = 0; i < 998; ++i) noise.below(65536);
  EXPECT_EQ(noise.below(65536), 0xf797d754u >> 16);
  EXPECT_EQ(noise.below(65536), 0x0a47c376u >> 16);
}

TEST(NoiseGenerator, ABlockOfDrawsIsTheDrawsOneByOne) {
  // Counts around the four that advance together, and a block after a block.
  for (std::size_t n : {0u, 1u, 3u, 4u, 5u, 8u, 257u}) {
    SCOPED_TRACE(n);
    NoiseGenerator blocks, single;
    for (int round = 0; round < 2; ++round) {
      std::vector<std::uint16_t> drawn(n);
      blocks.below65536(drawn.data(), n);
      for (std::uint16_t r : drawn) ASSERT_EQ(r, single.below(65536));
    }
    // Neither generator is a draw ahead of the other.
    EXPECT_EQ(blocks.below(1000), single.below(1000));
  }
}

TEST(NoiseGenerator, ABoundOfZeroGivesZeroAndStillDraws) {
  NoiseGenerator withZero;
  NoiseGenerator plain;
  EXPECT_EQ(withZero.below(0), 0u);
  plain.below(7);
  EXPECT_EQ(withZero.below(1u << 20), plain.below(1u << 20));
}

TEST(NoiseGenerator, DrawsAreUniformBelowTheBound) {
  // Bounds that are not powers of two are where a modulo would bias the low values.
  for (std::uint32_t bound : {1u, 3u, 7u, 253u, 65536u}) {
    NoiseGenerator noise;
    const int draws = 200 * int(std::min(bound, 253u));
    std::vector<int> counts(bound, 0);
    for (int i = 0; i < draws; ++i) {
      const std::uint32_t r = noise.below(bound);
      ASSERT_LT(r, bound);
      ++counts[r];
    }
    if (bound > 253) continue;
    // Chi-square over bound - 1 degrees of freedom, far above its 99.9th percentile.
    const double expected = double(draws) / bound;
    double chiSquare = 0;
    for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 2.0 * bound + 40) << "bound " << bound;
  }
}

}  // namespace
}  // namespace marivel
