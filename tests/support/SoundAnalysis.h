// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Measures of a sound's samples for the tests of generated sounds: level, zero crossings,
// loudness and how noise-like its spectrum is.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "document/SoundSlot.h"

namespace marivel::testing {

// The samples as fractions of full scale (-1 .. 1), with whether any stands at a limit.
struct Samples {
  std::vector<double> values;
  bool clipped = false;
  std::size_t rate = 0;
};

inline Samples samplesAsFractions(const SoundSlot& sound) {
  Samples out;
  out.rate = sound.format().nSamplesPerSec;
  const bool wide = sound.format().nBlockAlign == 2;
  const std::uint8_t* data = sound.data();
  for (std::int32_t i = 0; i < sound.sampleCount(); ++i) {
    const int v = wide ? int(std::int16_t(data[2 * i] | data[2 * i + 1] << 8)) : data[i] - 128;
    out.clipped |= wide ? (v == -32768 || v == 32767) : (v == -128 || v == 127);
    out.values.push_back(wide ? v / 32768.0 : v / 128.0);
  }
  return out;
}

inline double decibels(double fraction) { return 20 * std::log10(fraction); }

inline double peakOf(const std::vector<double>& v, std::size_t from, std::size_t to) {
  double peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(v[i]));
  return peak;
}

inline double rmsOf(const std::vector<double>& v, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += v[i] * v[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Sign changes per sample over from..to, zeros skipped.
inline double crossingRate(const std::vector<double>& v, std::size_t from, std::size_t to) {
  int crossings = 0, sign = 0;
  for (std::size_t i = from; i < to; ++i) {
    const int s = v[i] > 0 ? 1 : v[i] < 0 ? -1 : 0;
    if (s != 0 && sign != 0 && s != sign) ++crossings;
    if (s != 0) sign = s;
  }
  return to > from ? crossings / double(to - from) : 0;
}

// The span from the first to the last sample above 1 % of the peak.
struct Span {
  std::size_t first = 0, end = 0;
  std::size_t part(int k, int parts) const {
    return first + (end - first) * std::size_t(k) / parts;
  }
};
inline Span audibleSpan(const std::vector<double>& v) {
  const double floor = 0.01 * peakOf(v, 0, v.size());
  Span span;
  while (span.first < v.size() && std::abs(v[span.first]) <= floor) ++span.first;
  span.end = v.size();
  while (span.end > span.first && std::abs(v[span.end - 1]) <= floor) --span.end;
  return span;
}

// The spectral flatness (geometric over arithmetic mean of the power, 1 for white noise, near
// 0 for a tone) up to topHz of the mean power spectrum of up to 16 Hann-windowed blocks of 512
// samples.
inline double spectralFlatness(const std::vector<double>& v, Span span, std::size_t rate,
                               double topHz) {
  constexpr std::size_t N = 512;
  std::vector<double> power(N / 2, 0.0);
  if (span.end - span.first < N) return 0;
  const std::size_t blocks = std::min<std::size_t>(16, (span.end - span.first) / N);
  std::vector<double> window(N), cosines(N), sines(N), block(N);
  for (std::size_t n = 0; n < N; ++n) {
    window[n] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(n) / N);
    cosines[n] = std::cos(2 * std::numbers::pi * double(n) / N);
    sines[n] = std::sin(2 * std::numbers::pi * double(n) / N);
  }
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t at =
        span.first + (span.end - span.first - N) * b / std::max<std::size_t>(blocks - 1, 1);
    for (std::size_t n = 0; n < N; ++n) block[n] = window[n] * v[at + n];
    for (std::size_t k = 1; k < N / 2; ++k) {
      double re = 0, im = 0;
      for (std::size_t n = 0; n < N; ++n) {
        re += block[n] * cosines[k * n % N];
        im -= block[n] * sines[k * n % N];
      }
      power[k] += re * re + im * im + 1e-20;
    }
  }
  const std::size_t top = std::min(N / 2, std::size_t(topHz * N / double(rate)));
  double logSum = 0, sum = 0;
  for (std::size_t k = 1; k < top; ++k) {
    logSum += std::log(power[k]);
    sum += power[k];
  }
  const double bins = double(top - 1);
  return std::exp(logSum / bins) / (sum / bins);
}

// The rises of the crossing rate of windows of 20 ms over the span by more than 8 % from the
// window two before (a step may fall across two), neighbouring ones counted as one; and the
// falls, counted so too. The windows end where the sound has faded.
struct PitchSteps {
  int rises = 0, falls = 0;
};
inline PitchSteps pitchSteps(const std::vector<double>& v, Span span, std::size_t rate) {
  const std::size_t window = rate / 50;
  std::vector<double> rates;
  for (std::size_t at = span.first; at + window <= span.end; at += window) {
    if (rmsOf(v, at, at + window) < 0.05 * peakOf(v, span.first, span.end)) break;
    rates.push_back(crossingRate(v, at, at + window));
  }
  PitchSteps steps;
  bool rising = false, falling = false;
  for (std::size_t i = 2; i < rates.size(); ++i) {
    const bool rise = rates[i] > 1.08 * rates[i - 2], fall = rates[i] < rates[i - 2] / 1.08;
    steps.rises += rise && !rising;
    steps.falls += fall && !falling;
    rising = rise;
    falling = fall;
  }
  return steps;
}

}  // namespace marivel::testing
