// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <vector>

#include "document/SoundSlot.h"

namespace marivel {

// The lowest and the highest sample value of a stretch of samples.
struct LevelRange {
  std::int32_t low = 0;
  std::int32_t high = 0;
  friend bool operator==(const LevelRange&, const LevelRange&) = default;
};

// A sound's samples with the lowest and highest value of every aligned block of 2, 4, 8, …
// samples, so that the range of any stretch comes from at most two blocks of each size: a
// redraw at any zoom reads a few thousand values, not the sound. Made once per sound.
class SampleSummary {
 public:
  SampleSummary() = default;
  // The samples the sound's bytes hold, as they are stored: 0..255 for 8 bits, -32768..32767
  // for 16. A block align of neither kind is shown as silence.
  explicit SampleSummary(const SoundSlot& sound);

  std::int64_t size() const { return std::int64_t(samples_.size()); }
  std::int32_t sample(std::int64_t index) const { return samples_[std::size_t(index)]; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  // The sample values' range and the value of silence for the sound's format.
  std::int32_t lowest() const { return lowest_; }
  std::int32_t highest() const { return highest_; }
  std::int32_t silence() const { return silence_; }

  // The range of the samples [begin, end); 0 <= begin < end <= size().
  LevelRange range(std::int64_t begin, std::int64_t end) const;

 private:
  std::vector<std::int16_t> samples_;
  // levels_[k] holds the ranges of the whole blocks of 2^(k+1) samples.
  std::vector<std::vector<LevelRange>> levels_;
  std::int32_t lowest_ = -32768;
  std::int32_t highest_ = 32767;
  std::int32_t silence_ = 0;
};

}  // namespace marivel
