// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "detail/SampleSummary.h"

#include <algorithm>
#include <limits>

#include "wavefile/SampleCodec.h"

namespace marivel {

namespace {

LevelRange joined(LevelRange a, LevelRange b) {
  return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

}  // namespace

SampleSummary::SampleSummary(const SoundSlot& sound) {
  const std::size_t align = sound.format().nBlockAlign;
  if (align == 1) {
    lowest_ = 0;
    highest_ = 255;
    silence_ = 128;
  }
  const std::size_t count = std::size_t(sound.sampleCount());
  samples_.assign(count, std::int16_t(silence_));
  if (align == 1 || align == 2) {
    const std::uint8_t* bytes = sound.data();
    for (std::size_t i = 0; i < count; ++i)
      samples_[i] = std::int16_t(readSample(bytes + i * align, align));
  }
  // Each level from the one below: block i of level k joins blocks 2i and 2i + 1 of k - 1.
  for (std::size_t blocks = count / 2; blocks > 0; blocks /= 2) {
    std::vector<LevelRange> level(blocks);
    if (levels_.empty()) {
      for (std::size_t i = 0; i < blocks; ++i) {
        const auto [low, high] = std::minmax(samples_[2 * i], samples_[2 * i + 1]);
        level[i] = {low, high};
      }
    } else {
      const std::vector<LevelRange>& below = levels_.back();
      for (std::size_t i = 0; i < blocks; ++i) level[i] = joined(below[2 * i], below[2 * i + 1]);
    }
    levels_.push_back(std::move(level));
  }
}

LevelRange SampleSummary::range(std::int64_t begin, std::int64_t end) const {
  LevelRange range{std::numeric_limits<std::int32_t>::max(),
                   std::numeric_limits<std::int32_t>::min()};
  const auto take = [&](int level, std::int64_t index) {
    if (level == 0) {
      const std::int32_t value = samples_[std::size_t(index)];
      range = joined(range, {value, value});
    } else {
      range = joined(range, levels_[std::size_t(level - 1)][std::size_t(index)]);
    }
  };
  // From the finest level up: an odd index at either end is a block of its own at this
  // level, the rest pairs into blocks of the next. Every block taken lies inside the
  // stretch, so only whole blocks are ever read.
  for (int level = 0; begin < end; ++level, begin /= 2, end /= 2) {
    if (begin & 1) take(level, begin++);
    if (end & 1) take(level, --end);
  }
  return range;
}

}  // namespace marivel
