// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/TypeHenkan.h"

#include <algorithm>
#include <cmath>

namespace marivel {

namespace {

// The level of silence in the common 16-bit offset scale (0 most negative, 65535 most positive).
constexpr long double OffsetSilence = 32768.0L;

std::int32_t signed16At(const std::uint8_t* samples, std::int64_t index) {
  const std::uint8_t* p = samples + 2 * index;
  return std::int16_t(std::uint16_t(p[0] | (p[1] << 8)));
}

}  // namespace

SampleConverter::SampleConverter(const WaveFormat& source, const std::uint8_t* samples,
                                 std::int32_t sampleCount, const WaveFormat& target)
    : samples_(samples),
      sampleCount_(samples != nullptr ? std::max(sampleCount, 0) : 0),
      sourceAlign_(source.nBlockAlign),
      targetAlign_(target.nBlockAlign),
      ratio_(float((long double)target.nSamplesPerSec / source.nSamplesPerSec)) {}

std::int32_t SampleConverter::operator()(std::int32_t targetIndex) const {
  // The position in the source, in source samples.
  const float x = float(targetIndex / (long double)ratio_);

  float f = float(OffsetSilence);
  // Positions beyond the end (and the nonsense of a negative or undefined one) read as
  // silence; so does a sample width without a defined encoding.
  if (x >= 0.0f && (long double)x < sampleCount_ && (sourceAlign_ == 1 || sourceAlign_ == 2)) {
    const auto q = std::int64_t(x);  // x >= 0: the conversion truncates
    const float fr = float(x - (long double)q);
    // The neighbour past the last sample is the last sample itself: the sound holds its
    // final level instead of falling towards silence in its last half step.
    const std::int64_t next = q + 1 < sampleCount_ ? q + 1 : q;
    if (sourceAlign_ == 1) {
      const long double b0 = samples_[q];
      const long double b1 = samples_[next];
      f = float((b1 - b0) * 256.0L * fr + 256.0L * b0);
    } else {
      const long double s0 = signed16At(samples_, q);
      const long double s1 = signed16At(samples_, next);
      f = float((s1 - s0) * fr + s0 + OffsetSilence);
    }
  }

  switch (targetAlign_) {
    case 1:
      return std::clamp(std::int32_t(std::trunc(f * 0.00390625L)), 0, 255);
    case 2:
      return std::clamp(std::int32_t(std::trunc((long double)f)) - 32768, -32768, 32767);
    default:
      return 0;
  }
}

std::int32_t TypeHenkan(const WaveFormat& source, const std::uint8_t* samples,
                        std::int32_t sampleCount, const WaveFormat& target,
                        std::int32_t targetIndex) {
  return SampleConverter(source, samples, sampleCount, target)(targetIndex);
}

}  // namespace marivel
