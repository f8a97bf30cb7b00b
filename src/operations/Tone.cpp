// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/Tone.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "operations/NoiseGenerator.h"
#include "operations/Normalize.h"
#include "wavefile/FreshBlock.h"
#include "wavefile/SampleCodec.h"

namespace marivel {

namespace {

constexpr std::array<std::string_view, 5> WaveNames = {"sine", "square", "saw", "triangle",
                                                       "noise"};
constexpr std::array<std::string_view, 2> GlideNames = {"linear", "exp"};

bool within(double value, double low, double high) { return value >= low && value <= high; }

// The wave's value (-1..1) at phase 0 <= p < 1 (in cycles); each but the square starts at 0
// and rises.
long double waveValue(ToneWave wave, long double p) {
  switch (wave) {
    case ToneWave::Sine:
      // In double: far finer than a sample's step, and some twenty times quicker than sinl.
      return std::sin(double(2 * 3.14159265358979323846264338327950288L * p));
    case ToneWave::Square:
      return p < 0.5L ? 1 : -1;
    case ToneWave::Saw:
      return p < 0.5L ? 2 * p : 2 * p - 2;
    case ToneWave::Triangle:
      return p < 0.25L ? 4 * p : p < 0.75L ? 2 - 4 * p : 4 * p - 4;
    case ToneWave::Noise:
      break;
  }
  return 0;
}

}  // namespace

std::string_view toneWaveName(ToneWave wave) { return WaveNames[std::size_t(wave)]; }

std::optional<ToneWave> toneWaveNamed(std::string_view name) {
  const auto at = std::find(WaveNames.begin(), WaveNames.end(), name);
  if (at == WaveNames.end()) return std::nullopt;
  return ToneWave(at - WaveNames.begin());
}

std::string_view toneGlideName(ToneGlide glide) { return GlideNames[std::size_t(glide)]; }

std::optional<ToneGlide> toneGlideNamed(std::string_view name) {
  const auto at = std::find(GlideNames.begin(), GlideNames.end(), name);
  if (at == GlideNames.end()) return std::nullopt;
  return ToneGlide(at - GlideNames.begin());
}

std::int32_t toneSamples(int milliseconds, std::uint32_t rate) {
  return std::int32_t((std::int64_t(milliseconds) * rate + 500) / 1000);
}

ToneProblem checkTone(const ToneRequest& r) {
  if (r.rate != 11025 && r.rate != 22050 && r.rate != 44100) return ToneProblem::Rate;
  if (r.bits != 8 && r.bits != 16) return ToneProblem::Bits;
  if (r.milliseconds < ToneShortestMilliseconds || r.milliseconds > ToneLongestMilliseconds)
    return ToneProblem::Length;
  // Also refuses what is not a number.
  if (!within(r.startHz, ToneLowestHz, toneHighestHz(r.rate))) return ToneProblem::StartHz;
  if (!within(r.endHz, ToneLowestHz, toneHighestHz(r.rate))) return ToneProblem::EndHz;
  if (r.attackMilliseconds < 0 || r.attackMilliseconds > r.milliseconds) return ToneProblem::Attack;
  if (r.decayMilliseconds < 0 || r.decayMilliseconds > r.milliseconds) return ToneProblem::Decay;
  return ToneProblem::None;
}

SoundSlot makeTone(const ToneRequest& r) {
  const std::size_t align = r.bits == 16 ? 2 : 1;
  const WaveFormat format{
      1, 1, r.rate, r.rate * std::uint32_t(align), std::uint16_t(align), std::uint16_t(r.bits), 0};
  const std::int32_t n = toneSamples(r.milliseconds, r.rate);
  const std::int32_t attack = toneSamples(r.attackMilliseconds, r.rate);
  const std::int32_t decay = toneSamples(r.decayMilliseconds, r.rate);
  const std::int32_t full = align == 2 ? 32767 : 127;
  // -1 dBFS: no wave times a gain of at most 1 reaches full scale.
  const long double peak = normalizedPeak(full, NormalizeTenthsDefault);
  const long double f0 = r.startHz, f1 = r.endHz;
  const long double last = n > 1 ? n - 1 : 1;
  // The exponential glide's factor from one sample to the next.
  const long double factor = std::pow(f1 / f0, 1 / last);
  long double gliding = f0;  // f0 x factor^i, one product a sample
  // Its own generator from the fixed start, so that a tone of noise is the same every time.
  NoiseGenerator noise;
  long double held = 0;  // the noise's value, drawn anew at each half cycle of the phase
  int half = -1;         // the half cycle it was drawn in
  long double phase = 0;
  ByteBlock bytes;
  reserveForWriting(bytes, std::size_t(n) * align);
  bytes.resize(std::size_t(n) * align);
  for (std::int32_t i = 0; i < n; ++i) {
    const long double hz = r.glide == ToneGlide::Linear ? f0 + (f1 - f0) * (i / last) : gliding;
    gliding *= factor;
    long double w = waveValue(r.wave, phase);
    if (r.wave == ToneWave::Noise) {
      // A step of at most half a cycle passes at most one half's start.
      if (const int now = phase < 0.5L ? 0 : 1; now != half) {
        half = now;
        held = (2 * (long double)noise.below(65536) - 65535) / 65535;
      }
      w = held;
    }
    const long double up = i < attack ? (long double)i / attack : 1;
    const long double down = n - 1 - i < decay ? (long double)(n - 1 - i) / decay : 1;
    // rint rounds as nearbyint does in the default mode, without its cost of keeping the
    // inexact flag.
    const long double value = std::rint(peak * std::min(up, down) * w);
    const auto sample = std::int32_t(std::clamp<long double>(value, -full - 1, full));
    writeSample(bytes.data() + std::size_t(i) * align, align, align == 1 ? sample + 128 : sample);
    phase += hz / r.rate;
    if (phase >= 1) phase -= 1;
  }
  return SoundSlot(format, std::move(bytes));
}

}  // namespace marivel
