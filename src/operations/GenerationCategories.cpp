// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// What each category is made of: the range of every setting, drawn uniformly, and how far a
// variation moves each one.
#include <algorithm>

#include "operations/Generation.h"

namespace marivel {

namespace {

struct SettingRange {
  int low, high;
};
using CategoryRanges = std::array<SettingRange, GenerationSettingCount>;

// clang-format off
// Length, Wave, Duty, Decade, Position, NoiseShare, LowRate, PitchStart, PitchEnd,
// PitchSteps, GlideBend, Vibrato, Attack, Hold, DecayBend; in the order of SoundCategory.
// Wave 4 is no tone: the noise alone.
constexpr std::array<CategoryRanges, SoundCategoryCount> Categories{{
    // coin: a bright tone that rises in one or two steps
    {{{2, 4}, {0, 1}, {8, 16}, {0, 0}, {55, 95}, {0, 0}, {0, 0}, {50, 50}, {68, 85},
      {1, 2}, {1, 1}, {0, 0}, {0, 1}, {20, 50}, {1, 2}}},
    // laser: a high tone falling fast
    {{{1, 4}, {1, 3}, {6, 16}, {0, 0}, {50, 99}, {0, 0}, {0, 0}, {85, 99}, {0, 20},
      {0, 0}, {1, 3}, {0, 0}, {0, 1}, {0, 30}, {1, 2}}},
    // explosion: noise made at a low rate, falling, with a long fall of the volume
    {{{3, 6}, {4, 4}, {16, 16}, {1, 1}, {10, 10}, {99, 99}, {1, 1}, {75, 95}, {0, 5},
      {0, 0}, {1, 2}, {0, 0}, {0, 2}, {0, 10}, {2, 3}}},
    // power-up: a low tone rising with a wobble
    {{{3, 6}, {1, 3}, {8, 16}, {1, 1}, {15, 40}, {0, 0}, {0, 0}, {15, 35}, {80, 99},
      {0, 0}, {1, 1}, {3, 8}, {0, 3}, {40, 70}, {1, 2}}},
    // hit: a short burst of noise over a tone made at a low rate, falling
    {{{1, 2}, {1, 3}, {8, 16}, {1, 1}, {15, 40}, {60, 85}, {1, 1}, {90, 99}, {0, 8},
      {0, 0}, {1, 2}, {0, 0}, {0, 1}, {0, 10}, {2, 3}}},
    // jump: a low tone rising
    {{{2, 4}, {1, 2}, {8, 16}, {1, 1}, {20, 50}, {0, 0}, {0, 0}, {15, 35}, {75, 95},
      {0, 0}, {1, 2}, {0, 0}, {0, 1}, {30, 60}, {1, 2}}},
    // blip: a tenth of a second of a steady tone
    {{{1, 1}, {0, 2}, {8, 16}, {0, 0}, {30, 99}, {0, 0}, {0, 0}, {50, 60}, {50, 60},
      {0, 0}, {1, 1}, {0, 0}, {0, 1}, {40, 70}, {1, 1}}},
    // random: anything in reach
    {{{1, 8}, {0, 3}, {4, 28}, {0, 1}, {20, 99}, {0, 60}, {0, 1}, {0, 99}, {0, 99},
      {0, 2}, {1, 3}, {0, 6}, {0, 10}, {0, 60}, {1, 3}}},
}};
// How far a variation moves each setting at most, in the same order.
constexpr std::array<int, GenerationSettingCount> VariationSteps{
    1, 0, 2, 0, 5, 6, 0, 5, 5, 0, 0, 1, 1, 5, 0};
// clang-format on

const CategoryRanges& rangesOf(SoundCategory category) { return Categories[std::size_t(category)]; }

}  // namespace

GenerationParams drawGeneration(SoundCategory category, std::uint32_t seed) {
  GenerationRandom random(seed);
  GenerationParams params;
  params.category = category;
  const CategoryRanges& ranges = rangesOf(category);
  for (std::size_t s = 0; s < params.settings.size(); ++s)
    params.settings[s] = random.between(ranges[s].low, ranges[s].high);
  params.noiseSeed = std::uint32_t(random.next() >> 32);
  return params;
}

GenerationParams mutateGeneration(const GenerationParams& params, std::uint32_t seed) {
  GenerationRandom random(seed);
  GenerationParams varied = params;
  const CategoryRanges& ranges = rangesOf(params.category);
  for (std::size_t s = 0; s < varied.settings.size(); ++s) {
    const int step = VariationSteps[s];
    varied.settings[s] =
        std::clamp(params.settings[s] + random.between(-step, step), ranges[s].low, ranges[s].high);
  }
  varied.noiseSeed = std::uint32_t(random.next() >> 32);
  return varied;
}

}  // namespace marivel
