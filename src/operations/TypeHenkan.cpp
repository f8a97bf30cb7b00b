// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/TypeHenkan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "operations/DoublePrecision.h"

namespace marivel {

namespace {

// The level of silence in the common 16-bit offset scale (0 most negative, 65535 most positive).
constexpr long double OffsetSilence = 32768.0L;

std::int32_t signed16At(const std::uint8_t* samples, std::int64_t index) {
  const std::uint8_t* p = samples + 2 * index;
  return std::int16_t(std::uint16_t(p[0] | (p[1] << 8)));
}

// A level 0..65535 of the offset scale in the target's encoding.
template <int TargetAlign>
MARIVEL_HOT std::int32_t encoded(float level) {
  // A single's product by a power of two is exact in double: the truncation is the extended one.
  if constexpr (TargetAlign == 1)
    return std::clamp(std::int32_t(double(level) * 0.00390625), 0, 255);
  else
    return std::clamp(std::int32_t(double(level)) - 32768, -32768, 32767);
}

}  // namespace

SampleConverter::SampleConverter(const WaveFormat& source, const std::uint8_t* samples,
                                 std::int32_t sampleCount, const WaveFormat& target)
    : samples_(samples),
      sampleCount_(samples != nullptr ? std::max(sampleCount, 0) : 0),
      sourceAlign_(source.nBlockAlign),
      targetAlign_(target.nBlockAlign),
      ratio_(float((long double)target.nSamplesPerSec / source.nSamplesPerSec)),
      perTarget_(1.0 / double(ratio_)),
      quickRatio_(std::isnormal(ratio_) && ratio_ > 0) {}

std::int32_t SampleConverter::plain(std::int32_t targetIndex) const {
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
      return encoded<1>(f);
    case 2:
      return encoded<2>(f);
    default:
      return 0;
  }
}

template <int SourceAlign, int TargetAlign>
MARIVEL_HOT std::int32_t SampleConverter::sample(std::int32_t targetIndex) const {
  if (SourceAlign == 0 || !quickRatio_) return plain(targetIndex);
  if (targetIndex < 0) return plain(targetIndex);
  const float x = quick::singleOfQuotient(targetIndex, perTarget_);
  if (!(x >= 0.0f && double(x) < sampleCount_)) return encoded<TargetAlign>(float(OffsetSilence));
  // From 2^-12 on, x and so its fraction are whole multiples of 2^-35. The levels are then
  // sums of fewer than 53 bits, exact in double as in extended precision, from 2^-35 up to
  // 2^17.
  if (!(x >= 0x1p-12f || x == 0.0f)) return plain(targetIndex);
  const auto q = std::int64_t(x);
  const double fr = double(x) - double(q);
  const std::int64_t next = q + 1 < sampleCount_ ? q + 1 : q;
  double level;
  if constexpr (SourceAlign != 2) {
    const double b0 = samples_[q];
    const double b1 = samples_[next];
    level = (b1 - b0) * 256.0 * fr + 256.0 * b0;
  } else {
    const double s0 = signed16At(samples_, q);
    const double s1 = signed16At(samples_, next);
    level = (s1 - s0) * fr + s0 + 32768.0;
  }
  return encoded<TargetAlign>(float(level));
}

std::int32_t SampleConverter::operator()(std::int32_t targetIndex) const {
  if (sourceAlign_ == 1 && targetAlign_ == 1) return sample<1, 1>(targetIndex);
  if (sourceAlign_ == 1 && targetAlign_ == 2) return sample<1, 2>(targetIndex);
  if (sourceAlign_ == 2 && targetAlign_ == 1) return sample<2, 1>(targetIndex);
  if (sourceAlign_ == 2 && targetAlign_ == 2) return sample<2, 2>(targetIndex);
  return plain(targetIndex);
}

template <int TargetAlign>
MARIVEL_HOT void store(std::uint8_t* out, std::int32_t i, std::int32_t value) {
  if constexpr (TargetAlign == 1) {
    out[i] = std::uint8_t(value);
  } else {
    const auto word = std::uint16_t(value);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(out + 2 * std::size_t(i), &word, 2);
    } else {
      out[2 * std::size_t(i)] = std::uint8_t(word & 0xFF);
      out[2 * std::size_t(i) + 1] = std::uint8_t(word >> 8);
    }
  }
}

template <int SourceAlign, int TargetAlign>
void SampleConverter::writeAll(std::uint8_t* out, std::int32_t count) const {
  // The positions of a block first, with one test of them all; then the levels, with no
  // branch per sample. A block that fails the test goes sample by sample.
  constexpr std::int32_t Block = 256;
  float positions[Block];
  // Copies the compiler need not reload after every byte written.
  const std::uint8_t* const samples = samples_;
  const std::int32_t last = sampleCount_ - 1;
  const double held = sampleCount_;
  const double perTarget = perTarget_;
  for (std::int32_t begin = 0; begin < count; begin += Block) {
    const std::int32_t n = std::min(Block, count - begin);
    bool quick = SourceAlign != 0 && quickRatio_;
    for (std::int32_t i = 0; i < n; ++i) {
      const float x = quick::singleOfQuotient(begin + i, perTarget);
      positions[i] = x;
      quick &= (x >= 0x1p-12f || x == 0.0f) & (double(x) < held);
    }
    if (!quick) {
      for (std::int32_t i = begin; i < begin + n; ++i)
        store<TargetAlign>(out, i, sample<SourceAlign, TargetAlign>(i));
      continue;
    }
    for (std::int32_t i = 0; i < n; ++i) {
      const float x = positions[i];
      const auto q = std::int32_t(x);
      const double fr = double(x) - double(q);
      const std::int32_t next = std::min(q + 1, last);
      double level;
      if constexpr (SourceAlign != 2) {
        const double b0 = samples[q];
        const double b1 = samples[next];
        level = (b1 - b0) * 256.0 * fr + 256.0 * b0;
      } else {
        const double s0 = signed16At(samples, q);
        const double s1 = signed16At(samples, next);
        level = (s1 - s0) * fr + s0 + 32768.0;
      }
      store<TargetAlign>(out, begin + i, encoded<TargetAlign>(float(level)));
    }
  }
}

void SampleConverter::write(std::uint8_t* out, std::int32_t count) const {
  if (sourceAlign_ == 1 && targetAlign_ == 1) return writeAll<1, 1>(out, count);
  if (sourceAlign_ == 1 && targetAlign_ == 2) return writeAll<1, 2>(out, count);
  if (sourceAlign_ == 2 && targetAlign_ == 1) return writeAll<2, 1>(out, count);
  if (sourceAlign_ == 2 && targetAlign_ == 2) return writeAll<2, 2>(out, count);
  if (targetAlign_ == 1) return writeAll<0, 1>(out, count);
  if (targetAlign_ == 2) return writeAll<0, 2>(out, count);
}

std::int32_t TypeHenkan(const WaveFormat& source, const std::uint8_t* samples,
                        std::int32_t sampleCount, const WaveFormat& target,
                        std::int32_t targetIndex) {
  return SampleConverter(source, samples, sampleCount, target)(targetIndex);
}

}  // namespace marivel
