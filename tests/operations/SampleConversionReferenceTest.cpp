// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Conversion computes positions and levels in double precision where that keeps every
// rounding of the extended-precision formulas. Here the formulas are evaluated plainly, step
// by step in extended precision, and every sample must agree: one at a time and in bulk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "operations/FormatConversion.h"
#include "operations/SampleConverter.h"

namespace marivel {
namespace {

WaveFormat formatOf(std::uint32_t rate, std::uint16_t align) {
  return {1, 1, rate, rate * align, align, std::uint16_t(8 * align), 0};
}

std::int32_t plainSample(const WaveFormat& source, const std::uint8_t* samples, std::int64_t count,
                         const WaveFormat& target, std::int64_t index) {
  const float ratio = float((long double)target.nSamplesPerSec / source.nSamplesPerSec);
  const float x = float(index / (long double)ratio);
  float f = 32768.0f;
  if (x >= 0 && (long double)x < count) {
    const auto q = std::int64_t(std::trunc(x));
    const float fr = float(x - (long double)q);
    const std::int64_t next = std::min(q + 1, count - 1);
    if (source.nBlockAlign == 1) {
      const long double b0 = samples[q], b1 = samples[next];
      f = float((b1 - b0) * 256.0L * fr + 256.0L * b0);
    } else {
      const auto at = [&](std::int64_t i) {
        return (long double)std::int16_t(std::uint16_t(samples[2 * i] | (samples[2 * i + 1] << 8)));
      };
      const long double s0 = at(q), s1 = at(next);
      f = float((s1 - s0) * fr + s0 + 32768.0L);
    }
  }
  if (target.nBlockAlign == 1) return int(std::clamp(std::trunc(f * 0.00390625L), 0.0L, 255.0L));
  return int(std::clamp(std::trunc((long double)f) - 32768, -32768.0L, 32767.0L));
}

std::vector<int> valuesOf(const SoundSlot& sound) {
  std::vector<int> values;
  const std::uint8_t* b = sound.data();
  for (std::int32_t i = 0; i < sound.sampleCount(); ++i) {
    values.push_back(sound.format().nBlockAlign == 1
                         ? b[i]
                         : std::int16_t(std::uint16_t(b[2 * i] | (b[2 * i + 1] << 8))));
  }
  return values;
}

SoundSlot randomSound(std::mt19937& random, std::uint32_t rate, std::uint16_t align, int count) {
  ByteBlock bytes(std::size_t(count) * align);
  // Runs of the extremes as well as noise: the sums reach both ends of the scale.
  for (std::uint8_t& byte : bytes) {
    const auto pick = random() % 8;
    byte = pick == 0 ? 0 : pick == 1 ? 255 : pick == 2 ? 0x80 : pick == 3 ? 0x7F : random() % 256;
  }
  return SoundSlot(formatOf(rate, align), std::move(bytes));
}

TEST(SampleConversionReference, EverySampleAgreesWithThePlainFormulas) {
  std::mt19937 random(16);
  // The program's rates, rates of opened files, and extremes: a ratio far above and below 1
  // puts positions below 2^-12 and far apart.
  const std::uint32_t rates[] = {1,     7,     8000,  11025, 11127,   22050,
                                 37800, 44100, 48000, 96000, 1000003, 4294967291u};
  for (int c = 0; c < 400; ++c) {
    const std::uint32_t from = rates[random() % std::size(rates)];
    const std::uint32_t to = rates[random() % std::size(rates)];
    const auto fromAlign = std::uint16_t(1 + random() % 2);
    const bool sixteenBit = random() % 2 != 0;
    const int count = 1 + int(random() % 1500);
    SCOPED_TRACE(testing::Message() << from << " -> " << to << ", block align " << fromAlign
                                    << (sixteenBit ? " to 16 bits, " : " to 8 bits, ") << count);
    const SoundSlot source = randomSound(random, from, fromAlign, count);
    const WaveFormat target = formatOf(to, sixteenBit ? 2 : 1);
    // Bulk conversion where the result is small enough to hold; single samples beyond the end.
    const long double scaled = count * (long double)float((long double)to / from);
    if (scaled < 200000) {
      const std::vector<int> bulk = valuesOf(convertFormat(source, to, sixteenBit));
      std::vector<int> plain;
      for (std::size_t i = 0; i < bulk.size(); ++i)
        plain.push_back(
            plainSample(source.format(), source.data(), count, target, std::int64_t(i)));
      ASSERT_EQ(bulk, plain);
    }
    // A run from some index on, as the mixing takes them a block at a time; it may reach
    // beyond the end.
    const auto first = std::int32_t(random() % 4000), n = std::int32_t(1 + random() % 300);
    std::vector<std::uint8_t> run(std::size_t(n) * target.nBlockAlign);
    SampleConverter(source.format(), source.data(), count, target).write(run.data(), first, n);
    for (std::int32_t i = 0; i < n; ++i) {
      const std::uint8_t* at = run.data() + std::size_t(i) * target.nBlockAlign;
      const int value = sixteenBit ? std::int16_t(std::uint16_t(at[0] | at[1] << 8)) : at[0];
      ASSERT_EQ(value, plainSample(source.format(), source.data(), count, target, first + i))
          << "index " << first + i << " of a run from " << first;
    }
    for (int k = 0; k < 200; ++k) {
      const std::int32_t index = k < 100 ? k : std::int32_t(random() % 0x7FFFFFFFu);
      ASSERT_EQ(convertSample(source.format(), source.data(), count, target, index),
                plainSample(source.format(), source.data(), count, target, index))
          << "index " << index;
    }
  }
}

TEST(SampleConversionReference, PositionsOnAndAroundTheMidpointsOfSinglesAgree) {
  // Beyond 2^24 a single holds only even whole numbers: the odd positions are midpoints,
  // which round to even. From 14700 to 44100 the ratio is 3 and its reciprocal inexact, so a
  // position computed from it lands just off the midpoint; nearby ratios put it just off too.
  const int count = (1 << 24) + 4096;
  ByteBlock bytes = ByteBlock(std::size_t(count));
  for (int i = 0; i < count; ++i) bytes[std::size_t(i)] = std::uint8_t(i * 13 + i / 3);
  SoundSlot source(formatOf(44100, 1), std::move(bytes));
  for (const std::uint32_t from : {44100u, 14700u, 14701u, 22050u, 88200u}) {
    source = std::move(source).inFormat(formatOf(from, 1));
    for (const std::uint16_t toAlign : {std::uint16_t(1), std::uint16_t(2)}) {
      const WaveFormat target = formatOf(44100, toAlign);
      const std::int64_t first = (std::int64_t(1) << 24) * 44100 / from - 64;
      for (std::int64_t index = first; index < first + 4096; ++index) {
        ASSERT_EQ(convertSample(source.format(), source.data(), count, target, std::int32_t(index)),
                  plainSample(source.format(), source.data(), count, target, index))
            << from << " Hz, index " << index;
      }
    }
  }
}

}  // namespace
}  // namespace marivel
