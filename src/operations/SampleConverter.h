// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "wavefile/WaveFormat.h"

namespace marivel {

// One sample of a sound in another rate and sample width, by linear interpolation between
// the two neighbouring source samples: the target sample with 0-based number targetIndex,
// 0..255 for a target block align of 1, -32768..32767 for 2, and 0 for any other. The
// source is only read, and never outside its sampleCount samples.
std::int32_t convertSample(const WaveFormat& source, const std::uint8_t* samples,
                           std::int32_t sampleCount, const WaveFormat& target,
                           std::int32_t targetIndex);

// convertSample for many indices of one source and target: what does not depend on the index
// is worked out once. Gives exactly convertSample's results. samples must hold sampleCount
// samples of the source's block align and outlive the converter, which only points at them.
class SampleConverter {
 public:
  SampleConverter(const WaveFormat& source, const std::uint8_t* samples, std::int32_t sampleCount,
                  const WaveFormat& target);

  std::int32_t operator()(std::int32_t targetIndex) const;
  // The target samples first..first+count-1 (first >= 0) into out, in the target's encoding
  // (16 bits little-endian), for a target block align of 1 or 2.
  void write(std::uint8_t* out, std::int32_t first, std::int32_t count) const;
  // Target rate / source rate, as a single.
  float ratio() const { return ratio_; }

 private:
  const std::uint8_t* samples_;
  std::int32_t sampleCount_;
  std::uint16_t sourceAlign_;
  std::uint16_t targetAlign_;
  float ratio_;
  double perTarget_;  // 1 / ratio_
  bool quickRatio_;   // a ratio the double-precision positions hold for: any of two rates

  // The formulas in extended precision, step by step.
  std::int32_t plain(std::int32_t targetIndex) const;
  // The same results, in double precision where that is shown to give them (0 for a source
  // block align without a per-sample encoding).
  template <int SourceAlign, int TargetAlign>
  std::int32_t sample(std::int32_t targetIndex) const;
  template <int SourceAlign, int TargetAlign>
  void writeAll(std::uint8_t* out, std::int32_t first, std::int32_t count) const;
};

}  // namespace marivel
