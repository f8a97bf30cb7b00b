// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "operations/Generation.h"
#include "operations/NoiseGenerator.h"
#include "support/SoundAnalysis.h"

namespace marivel {
namespace {

using testing::audibleSpan;
using testing::crossingRate;
using testing::decibels;
using testing::peakOf;
using testing::rmsOf;
using testing::spectralFlatness;

// Renders sounds from seeds for the categories listed in Cases and checks what can be measured on
// their samples: level, length, a quiet ending and a character such as falling pitch or noise.
// Sounds here go from drawGeneration through generationSteps to runGeneration, and
// samplesAsFractions turns the result into values that expectCharacter judges over the audible
// span. Other tests pin the reproducibility of the draws, the limits on repeated variation and the
// seeding of the noise stream.
enum class Character { Falls, Rises, RisesInSteps, FallingNoise, Tonal, Any };

struct CategoryCase {
  SoundCategory category;
  Character character;
  double shortest, longest;  // seconds, as the batch documentation says
};

// The category loops below run over this table, so a category is tested only if it has a row.
// Random is paired with Any, which leaves it with the level, length, ending and distinctness
// checks alone.
constexpr CategoryCase Cases[] = {
    {SoundCategory::Coin, Character::RisesInSteps, 0.15, 0.36},
    {SoundCategory::Laser, Character::Falls, 0.09, 0.65},
    {SoundCategory::Explosion, Character::FallingNoise, 0.32, 1.0},
    {SoundCategory::PowerUp, Character::Rises, 0.24, 0.65},
    {SoundCategory::Hit, Character::FallingNoise, 0.1, 0.3},
    {SoundCategory::Jump, Character::Rises, 0.14, 0.45},
    {SoundCategory::Blip, Character::Tonal, 0.085, 0.15},
    {SoundCategory::Random, Character::Any, 0.05, 1.6},
};

// Only the category and seed go into the draw; rate and width enter afterwards, in
// generationSteps. One seed therefore means the same drawn settings in whatever format is asked
// for.
SoundSlot generated(SoundCategory category, std::uint32_t seed, std::uint32_t rate = 44100,
                    bool sixteenBit = true) {
  return runGeneration(generationSteps(drawGeneration(category, seed), rate, sixteenBit));
}

// The character a category's sounds have, measured on their samples.
void expectCharacter(const CategoryCase& c, const testing::Samples& s) {
  const std::vector<double>& v = s.values;
  const testing::Span span = audibleSpan(v);
  // The crossing rate stands in for pitch. Comparing the first and last fifths of the audible span
  // keeps silence around the sound from diluting either figure.
  const double firstFifth = crossingRate(v, span.part(0, 5), span.part(1, 5));
  const double lastFifth = crossingRate(v, span.part(4, 5), span.part(5, 5));
  // A lambda, so the spectrum is computed only for the characters that look at it.
  const auto flatness = [&] { return spectralFlatness(v, span, s.rate, 4000); };
  switch (c.character) {
    case Character::Falls:
      // With 0.3 at the start, the end may be at most 0.2. The ratio makes the test independent of
      // the sound's absolute pitch.
      EXPECT_GE(firstFifth, 1.5 * lastFifth);
      break;
    case Character::Rises:
      EXPECT_GE(lastFifth, 1.5 * firstFifth);
      break;
    case Character::RisesInSteps: {
      const testing::PitchSteps steps = testing::pitchSteps(v, span, s.rate);
      EXPECT_GE(steps.rises, 1);
      EXPECT_LE(steps.rises, 2);
      EXPECT_EQ(steps.falls, 0);
      break;
    }
    case Character::FallingNoise:
      // Noise needs at least 0.3 here while Tonal allows at most 0.05, so no sound can satisfy
      // both.
      EXPECT_GE(flatness(), 0.3);
      EXPECT_GE(firstFifth, 1.5 * lastFifth);
      // The first third must have at least twice the RMS of the last, about 6 dB, so the noise has
      // to fade as well as drop in pitch.
      EXPECT_GE(rmsOf(v, span.part(0, 3), span.part(1, 3)),
                2 * rmsOf(v, span.part(2, 3), span.part(3, 3)));
      break;
    case Character::Tonal:
      EXPECT_LE(flatness(), 0.05);
      break;
    case Character::Any:
      break;
  }
}

TEST(Generation, EachCategoryHasItsCharacterLevelAndLengthOverTwentySeeds) {
  for (const CategoryCase& c : Cases) {
    std::set<ByteBlock> distinct;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(::testing::Message() << "category " << int(c.category) << " seed " << seed);
      const SoundSlot sound = generated(c.category, seed * 7919u);
      const testing::Samples s = testing::samplesAsFractions(sound);
      const std::vector<double>& v = s.values;
      // An assertion, because the ending check subtracts 220 from this unsigned size and would
      // wrap on a shorter sound. At 44100 Hz those 220 samples are about 5 ms. The 1e-12 added
      // there keeps the logarithm finite when the tail is all zero.
      ASSERT_GT(v.size(), 220u);
      EXPECT_FALSE(s.clipped);
      const double peak = decibels(peakOf(v, 0, v.size()));
      EXPECT_GE(peak, -3.0);
      EXPECT_LE(peak, -0.1);
      // Every category ends quietly: none is meant to stop abruptly.
      EXPECT_LT(decibels(peakOf(v, v.size() - 220, v.size()) + 1e-12), -40.0);
      EXPECT_GE(sound.duration(), c.shortest);
      EXPECT_LE(sound.duration(), c.longest);
      expectCharacter(c, s);
      // Equal byte blocks collapse in the set, so a size of 20 afterwards proves that no two seeds
      // gave the same sound.
      distinct.insert(*sound.bytes());
    }
    EXPECT_EQ(distinct.size(), 20u) << int(c.category);
  }
}

TEST(Generation, EightBitSoundsStayWithinTheLevelToo) {
  for (const CategoryCase& c : Cases) {
    SCOPED_TRACE(int(c.category));
    const SoundSlot sound = generated(c.category, 99, 11025, false);
    ASSERT_EQ(sound.format().nBlockAlign, 1);
    const testing::Samples s = testing::samplesAsFractions(sound);
    EXPECT_FALSE(s.clipped);
    const double peak = decibels(peakOf(s.values, 0, s.values.size()));
    EXPECT_GE(peak, -3.0);
    EXPECT_LE(peak, -0.1);
  }
}

TEST(Generation, TheSameSeedGivesTheSameBytesAndTheSeedDecides) {
  for (const CategoryCase& c : Cases) {
    SCOPED_TRACE(int(c.category));
    // Both sides are drawn and rendered from scratch, so state left over from an earlier run would
    // show as a difference.
    EXPECT_EQ(*generated(c.category, 12345).bytes(), *generated(c.category, 12345).bytes());
    EXPECT_NE(*generated(c.category, 12345).bytes(), *generated(c.category, 12346).bytes());
  }
}

TEST(Generation, TheDrawsAreTheSameOnEveryMachine) {
  // splitmix64's published first outputs for the state 0, and our mapping of them.
  GenerationRandom random(0);
  EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ULL);
  GenerationRandom mapped(0);
  // A fresh generator repeats the first output. Its high 32 bits are scaled by the 100 possible
  // values and shifted down: 0xE220A839 is about 0.883 of 2^32, giving 88.
  EXPECT_EQ(mapped.between(0, 99), int((0xE220A839ULL * 100) >> 32));
}

TEST(Generation, AVariationStaysNearAndWithinItsCategory) {
  using S = GenerationSetting;
  for (const CategoryCase& c : Cases) {
    SCOPED_TRACE(int(c.category));
    // What the category's draws reach, from many seeds.
    std::array<int, GenerationSettingCount> low, high;
    // Starting values outside the expected settings, so that the first draw replaces both.
    low.fill(1000);
    high.fill(-1000);
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
      const GenerationParams drawn = drawGeneration(c.category, seed);
      for (std::size_t s = 0; s < low.size(); ++s) {
        low[s] = std::min(low[s], drawn.settings[s]);
        high[s] = std::max(high[s], drawn.settings[s]);
      }
    }
    GenerationParams varied = drawGeneration(c.category, 5);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      const GenerationParams next = mutateGeneration(varied, seed);
      EXPECT_EQ(next.category, c.category);
      EXPECT_NE(next.noiseSeed, varied.noiseSeed);
      EXPECT_NE(*runGeneration(generationSteps(next, 44100, true)).bytes(),
                *runGeneration(generationSteps(varied, 44100, true)).bytes());
      for (std::size_t s = 0; s < low.size(); ++s) {
        // A single variation moves a setting by at most 6, but twenty in a row could drift by 120.
        // The comparison with low and high is what holds the whole chain inside the category.
        EXPECT_LE(std::abs(next.settings[s] - varied.settings[s]), 6) << s;
        EXPECT_GE(next.settings[s], low[s]) << s;
        EXPECT_LE(next.settings[s], high[s]) << s;
      }
      for (S kept : {S::Wave, S::Decade, S::PitchSteps}) EXPECT_EQ(next[kept], varied[kept]);
      varied = next;  // a variation of a variation, and so on
    }
  }
}

TEST(Generation, ANoiseSeedIsTheReferenceSeedingOfThatState) {
  // 42 is the noise mode's own start; another seed is another stream position.
  NoiseGenerator fixed, seeded(42);
  // Eight equal draws in step show that the default start and seed 42 share one stream, not just a
  // first value.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(fixed.below(65536), seeded.below(65536));
  EXPECT_NE(NoiseGenerator(43).below(65536), NoiseGenerator(42).below(65536));
}

}  // namespace
}  // namespace marivel
