// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Sounds of given samples for the tests of the curve-driven edits, and what they hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "operations/CurveEdits.h"

namespace marivel {

// A sound of the given samples: 8-bit (0..255) for align 1, signed 16-bit for align 2, and
// for other aligns each sample's low byte repeated align times.
inline SoundSlot soundOf(const std::vector<int>& samples, std::uint16_t align = 1,
                         std::uint32_t rate = 11025) {
  ByteBlock bytes;
  for (int s : samples) {
    if (align == 2) {
      bytes.push_back(std::uint8_t(s & 0xFF));
      bytes.push_back(std::uint8_t((s >> 8) & 0xFF));
    } else {
      bytes.insert(bytes.end(), align, std::uint8_t(s));
    }
  }
  return SoundSlot({1, 1, rate, rate * align, align, std::uint16_t(8 * align), 0},
                   std::move(bytes));
}

inline std::vector<int> samplesOf(const SoundSlot& sound) {
  std::vector<int> samples;
  const ByteBlock& bytes = *sound.bytes();
  for (std::size_t i = 0; i + sound.format().nBlockAlign <= bytes.size();
       i += sound.format().nBlockAlign) {
    if (sound.format().nBlockAlign == 2) {
      samples.push_back(std::int16_t(std::uint16_t(bytes[i] | (bytes[i + 1] << 8))));
    } else {
      samples.push_back(bytes[i]);
    }
  }
  return samples;
}

// Counts, byte count and duration agree with the samples held.
inline void expectConsistent(const SoundSlot& sound) {
  ASSERT_TRUE(sound.hasBytes());
  EXPECT_EQ(sound.byteCount(), std::int32_t(sound.bytes()->size()));
  EXPECT_EQ(sound.byteCount(), sound.sampleCount() * sound.format().nBlockAlign);
  EXPECT_EQ(sound.duration(),
            float((long double)sound.sampleCount() / sound.format().nSamplesPerSec));
}

// Every point of the curve at level, over samples selStart..selEnd.
inline CurveEditInputs flat(int level, std::int32_t selStart, std::int32_t selEnd) {
  CurveEditInputs inputs;
  inputs.curve.PointCount = 40;
  inputs.curve.Points.fill(std::uint8_t(level));
  inputs.selStart = selStart;
  inputs.selEnd = selEnd;
  return inputs;
}

inline std::vector<int> ramp(int count, int first, int stepBy) {
  std::vector<int> samples;
  for (int i = 0; i < count; ++i) samples.push_back(first + i * stepBy);
  return samples;
}

}  // namespace marivel
