// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "document/SoundSlot.h"

namespace marivel {

enum class ToneWave : std::uint8_t { Sine, Square, Saw, Triangle, Noise };
enum class ToneGlide : std::uint8_t { Linear, Exponential };

// A typed tone: its wave, its frequency gliding from startHz at the first sample to endHz
// at the last, its length, the linear ramps of its start and end, and its format.
struct ToneRequest {
  ToneWave wave = ToneWave::Sine;
  double startHz = 440.0;
  double endHz = 440.0;
  ToneGlide glide = ToneGlide::Linear;
  int milliseconds = 500;
  int attackMilliseconds = 5;
  int decayMilliseconds = 20;
  std::uint32_t rate = 44100;  // 11025, 22050 or 44100
  int bits = 16;               // 8 or 16

  friend bool operator==(const ToneRequest&, const ToneRequest&) = default;
};

// The bounds of a tone: 1 ms to the 10 seconds a sound holds, 1 Hz to half the rate.
inline constexpr int ToneShortestMilliseconds = 1;
inline constexpr int ToneLongestMilliseconds = 10000;
inline constexpr double ToneLowestHz = 1.0;
inline double toneHighestHz(std::uint32_t rate) { return rate / 2.0; }

// The first value of a request that is out of its bounds; the attack and the decay each
// take 0 ms up to the tone's length.
enum class ToneProblem : std::uint8_t { None, Rate, Bits, Length, StartHz, EndHz, Attack, Decay };
ToneProblem checkTone(const ToneRequest& request);

// The names scripts and the settings give the waves and glides: sine, square, saw, triangle,
// noise; linear, exp.
std::string_view toneWaveName(ToneWave wave);
std::optional<ToneWave> toneWaveNamed(std::string_view name);
std::string_view toneGlideName(ToneGlide glide);
std::optional<ToneGlide> toneGlideNamed(std::string_view name);

// round(ms x rate / 1000), halves up: the samples that ms milliseconds last.
std::int32_t toneSamples(int milliseconds, std::uint32_t rate);

// The tone as a new sound of its own format, the same bytes for the same request. The
// request must pass checkTone. Throws std::bad_alloc when it cannot be held.
SoundSlot makeTone(const ToneRequest& request);

}  // namespace marivel
