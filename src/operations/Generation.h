// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "curve/EditCurve.h"
#include "document/SoundSlot.h"

namespace marivel {

// The kinds of sound a generation makes, in the order of the generate menu.
enum class SoundCategory : std::uint8_t {
  Coin,
  Laser,
  Explosion,
  PowerUp,
  Hit,
  Jump,
  Blip,
  Random
};
inline constexpr int SoundCategoryCount = 8;

// The generation's own random numbers: splitmix64 from a 32-bit seed, with a mapping of our
// own to ranges, so that a seed gives the same draws on every machine and library.
class GenerationRandom {
 public:
  explicit GenerationRandom(std::uint32_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number lo..hi (lo <= hi): the top 32 bits scaled by the range's width.
  int between(int lo, int hi) {
    const std::uint64_t width = std::uint64_t(std::int64_t(hi) - lo + 1);
    return lo + int(((next() >> 32) * width) >> 32);
  }

 private:
  std::uint64_t state_;
};

// What a generated sound is made of: one whole number a setting, each drawn within its
// category's range (GenerationCategories.cpp).
enum class GenerationSetting : std::uint8_t {
  Length,      // the length bar's position, tenths of a second before the pitch edits
  Wave,        // 0 sine, 1 square, 2 triangle, 3 saw, 4 no tone (the noise alone)
  Duty,        // the square's high points of 32
  Decade,      // the period's decade: scale 10^Decade
  Position,    // the period bar's position
  NoiseShare,  // the noise edit's curve value; 0: no noise step
  LowRate,     // 1: the tone and noise made at 11025 per second, then converted
  PitchStart,  // the pitch curve's first and last value
  PitchEnd,
  PitchSteps,  // 0: a glide; 1 or 2: the pitch changes in that many steps
  GlideBend,   // the glide's power: 1 a straight line, higher bends it early
  Vibrato,     // the depth of a wobble on the pitch curve
  Attack,      // the volume curve's points (of 100) that rise from silence
  Hold,        // its points at full volume after the rise
  DecayBend,   // the fall's power after the hold
  SettingCount,
};
inline constexpr int GenerationSettingCount = int(GenerationSetting::SettingCount);

struct GenerationParams {
  SoundCategory category = SoundCategory::Coin;
  std::array<int, GenerationSettingCount> settings{};
  std::uint32_t noiseSeed = 0;  // the start of the noise edit's generator
  int operator[](GenerationSetting s) const { return settings[std::size_t(s)]; }
};

// The settings of a category drawn from seed.
GenerationParams drawGeneration(SoundCategory category, std::uint32_t seed);
// A small variation of params drawn from seed: each setting moved a few steps within its
// category's range (the wave, the decade and the form of the pitch curve stay), a new noise.
GenerationParams mutateGeneration(const GenerationParams& params, std::uint32_t seed);

// The curve-driven edits a generation uses.
enum class GenerationEdit : std::uint8_t { Waveform, Volume, Pitch, Noise };

// One curve edit over the whole sound, as its mode's Apply makes it.
struct GenerationEditStep {
  GenerationEdit edit = GenerationEdit::Waveform;
  EditCurve curve;
  bool once = false;
  int volumePercent = 100;      // the waveform's volume bar
  std::uint32_t noiseSeed = 0;  // the noise edit's generator starts here
};

// The steps of a generation, in their order: the format's conversion of the new sound (at
// workRate), the length, the period, the curve edits over the whole sound, the normalisation;
// when workRate is another than rate, the sound is converted to rate before the first pitch
// edit (convertsBefore), so that the pitch runs over the sound at its final rate.
struct GenerationSteps {
  std::uint32_t rate = 44100;
  std::uint32_t workRate = 44100;
  bool sixteenBit = true;
  int lengthPosition = 1;
  std::int32_t periodScale = 10;
  int periodPosition = 10;
  std::vector<GenerationEditStep> edits;
  int normalizeTenths = -10;
};

// True when the sound is converted to the steps' rate just before step, one of steps.edits.
bool convertsBefore(const GenerationSteps& steps, const GenerationEditStep& step);
// The steps params give at rate and width.
GenerationSteps generationSteps(const GenerationParams& params, std::uint32_t rate,
                                bool sixteenBit);
// The sound the steps make from a new, empty sound by the program's own operations.
SoundSlot runGeneration(const GenerationSteps& steps);

}  // namespace marivel
