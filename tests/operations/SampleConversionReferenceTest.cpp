// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Conversion computes positions and levels in double precision where that keeps every
// rounding of the extended-precision formulas. Here the formulas are evaluated plainly, step
// by step in extended precision, and every sample must agree: one at a time and in bulk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "operations/DoublePrecision.h"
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

#if defined(__x86_64__)
[[gnu::target("avx2")]] std::array<float, 4> quotientsOfFour(const std::array<std::int32_t, 4>& i,
                                                             float r) {
  std::array<float, 4> quotients;
  _mm_storeu_ps(quotients.data(), quick::singlesOfQuotients(
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(i.data())),
                                      _mm256_set1_pd(r), _mm256_set1_pd(1.0 / double(r))));
  return quotients;
}
#endif

TEST(SampleConversionReference, QuotientsOnTheMidpointsOfSinglesRoundToEven) {
  // From 900, 450 and 225 per second to 11025, 22050 and 44100 the ratios are 49 x 2^k,
  // k = -2..2. i / r is a midpoint between two singles exactly at i = 49 m 2^t, m odd and of
  // 25 bits (from 1143768535 / 196 = 5835553.75 on, one in 98 there): every one, one at a time
  // and by four.
  std::vector<float> ratios;
  for (const long double from : {900.0L, 450.0L, 225.0L})
    for (const long double to : {11025.0L, 22050.0L, 44100.0L}) ratios.push_back(float(to / from));
  std::sort(ratios.begin(), ratios.end());
  ratios.erase(std::unique(ratios.begin(), ratios.end()), ratios.end());
  ASSERT_EQ(ratios.size(), 5u);
  std::int64_t ties = 0, wrong = 0, wrongByFour = 0;
  for (const float r : ratios) {
    const double reciprocal = 1.0 / double(r);
    std::array<std::int32_t, 4> four{};
    for (std::int64_t base = 49; base << 24 < (std::int64_t(1) << 31); base *= 2) {
      for (std::int64_t m = (1 << 24) + 1; m < (1 << 25) && base * m < (std::int64_t(1) << 31);
           m += 2) {
        const auto i = std::int32_t(base * m);
        wrong += quick::singleOfQuotient(i, r, reciprocal) != float(i / (long double)r);
        four[std::size_t(ties++ % 4)] = i;
#if defined(__x86_64__)
        if (ties % 4 == 0 && quick::processorHasAvx2()) {
          const std::array<float, 4> quotients = quotientsOfFour(four, r);
          for (std::size_t k = 0; k < 4; ++k)
            wrongByFour += quotients[k] != float(four[k] / (long double)r);
        }
#endif
      }
    }
  }
  // 2^23 values of m times 49, and 2567941 of them times 98, for each of the five.
  EXPECT_EQ(ties, 5 * ((1 << 23) + 2567941));
  EXPECT_EQ(wrong, 0) << "of " << ties;
  EXPECT_EQ(wrongByFour, 0) << "of " << ties;
}

TEST(SampleConversionReference, SamplesAtMidpointPositionsAgree) {
  // From 225 per second to 44100, target sample 1143768535 lies at 5835553.75, a midpoint
  // that rounds to 5835554: the sample is source sample 5835554, not a blend. Every 98th
  // from there is another.
  const int count = 5840000;
  const std::int32_t first = 1143768535 - 100, n = 4000;
  for (const std::uint16_t fromAlign : {std::uint16_t(1), std::uint16_t(2)}) {
    const WaveFormat source = formatOf(225, fromAlign);
    std::vector<std::uint8_t> samples(std::size_t(count) * fromAlign);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::uint8_t(i * 13 + i / 3);
    for (const std::uint16_t toAlign : {std::uint16_t(1), std::uint16_t(2)}) {
      const WaveFormat target = formatOf(44100, toAlign);
      const SampleConverter converter(source, samples.data(), count, target);
      std::vector<std::uint8_t> run(std::size_t(n) * toAlign);
      converter.write(run.data(), first, n);
      for (std::int32_t k = 0; k < n; ++k) {
        const std::uint8_t* at = run.data() + std::size_t(k) * toAlign;
        const int written = toAlign == 2 ? std::int16_t(std::uint16_t(at[0] | at[1] << 8)) : at[0];
        const int expected = plainSample(source, samples.data(), count, target, first + k);
        ASSERT_EQ(written, expected)
            << "align " << fromAlign << " to " << toAlign << ", index " << first + k;
        ASSERT_EQ(converter(first + k), expected) << "index " << first + k;
      }
    }
  }
}

}  // namespace
}  // namespace marivel
