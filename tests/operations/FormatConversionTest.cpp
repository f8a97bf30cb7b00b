// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "operations/FormatConversion.h"
#include "operations/SampleConverter.h"

namespace marivel {
namespace {

WaveFormat formatOf(std::uint32_t rate, std::uint16_t align) {
  return {1, 1, rate, rate * align, align, std::uint16_t(8 * align), 0};
}

// A sound holding the given sample values in the encoding of its block align (1 or 2).
SoundSlot soundOf(std::uint32_t rate, std::uint16_t align, const std::vector<int>& values) {
  ByteBlock bytes;
  for (const int v : values) {
    bytes.push_back(std::uint8_t(v & 0xFF));
    if (align == 2) bytes.push_back(std::uint8_t((v >> 8) & 0xFF));
  }
  return SoundSlot(formatOf(rate, align), std::move(bytes));
}

std::vector<int> valuesOf(const SoundSlot& sound) {
  std::vector<int> values;
  const ByteBlock& b = *sound.bytes();
  for (std::size_t i = 0; i < std::size_t(sound.sampleCount()); ++i) {
    if (sound.format().nBlockAlign == 1)
      values.push_back(b[i]);
    else
      values.push_back(std::int16_t(std::uint16_t(b[2 * i] | (b[2 * i + 1] << 8))));
  }
  return values;
}

// Distinct values that reach both ends of the range; an odd count.
std::vector<int> rampOf(std::uint16_t align, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) {
    values.push_back(align == 1 ? (i * 37) % 256 : (i * 7919) % 65536 - 32768);
  }
  values.front() = align == 1 ? 0 : -32768;
  values.back() = align == 1 ? 255 : 32767;
  return values;
}

constexpr std::uint32_t Rates[] = {11025, 22050, 44100};

TEST(FormatConversion, SameRateAndWidthReproducesEverySample) {
  for (const std::uint32_t rate : Rates) {
    for (const std::uint16_t align : {1, 2}) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, block align " << align);
      const SoundSlot source = soundOf(rate, align, rampOf(align, 1001));
      const SoundSlot result = convertFormat(source, rate, align == 2);
      EXPECT_EQ(result.format(), source.format());
      EXPECT_EQ(result.sampleCount(), 1001);
      EXPECT_EQ(result.byteCount(), source.byteCount());
      EXPECT_EQ(result.duration(), source.duration());
      EXPECT_EQ(*result.bytes(), *source.bytes());
    }
  }
}

// One second of sound at every rate and width, to every target: one second at the target.
TEST(FormatConversion, KeepsTheDurationAndWritesTheTargetFormat) {
  for (const std::uint32_t from : Rates) {
    for (const std::uint32_t to : Rates) {
      for (const bool sixteenBit : {false, true}) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to << (sixteenBit ? " 16" : " 8"));
        WaveFormat format = formatOf(from, 2);
        format.cbSize = 7;  // carried along, like the tag and the channels
        const SoundSlot source = soundOf(from, 2, std::vector<int>(from, 0)).inFormat(format);
        const SoundSlot result = convertFormat(source, to, sixteenBit);
        const std::uint16_t align = sixteenBit ? 2 : 1;
        WaveFormat expected = formatOf(to, align);
        expected.cbSize = 7;
        EXPECT_EQ(result.format(), expected);
        EXPECT_EQ(result.sampleCount(), std::int32_t(to));
        EXPECT_EQ(result.byteCount(), std::int32_t(to * align));
        ASSERT_EQ(result.bytes()->size(), std::size_t(to * align));
        EXPECT_EQ(result.duration(), 1.0f);
      }
    }
  }
}

struct WidthCase {
  std::uint16_t fromAlign;
  int value;
  int expected;
};

// 8 to 16 bits is (b - 128) * 256; 16 to 8 bits keeps the high byte of s + 32768.
TEST(FormatConversion, ChangesTheWidthInTheOffsetScale) {
  const WidthCase cases[] = {
      {1, 0, -32768}, {1, 128, 0},     {1, 255, 32512}, {1, 1, -32512},
      {2, -32768, 0}, {2, -1, 127},    {2, 0, 128},     {2, 255, 128},
      {2, 256, 129},  {2, 32767, 255}, {2, -256, 127},  {2, -257, 126},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "block align " << c.fromAlign << ", " << c.value);
    const SoundSlot source = soundOf(22050, c.fromAlign, {c.value, c.value});
    const SoundSlot result = convertFormat(source, 22050, c.fromAlign == 1);
    EXPECT_EQ(valuesOf(result), (std::vector<int>{c.expected, c.expected}));
  }
}

struct RateCase {
  std::uint32_t from, to;
  std::uint16_t align;
  std::vector<int> source;
  std::vector<int> expected;
};

TEST(FormatConversion, InterpolatesBetweenNeighboursWithoutFiltering) {
  const RateCase cases[] = {
      // Down: every second or fourth sample is taken as it is.
      {22050, 11025, 1, {10, 200, 30, 40, 50}, {10, 30}},
      {44100, 11025, 2, {-5, 9, 9, 9, 7, 9, 9, 9, -32768}, {-5, 7}},
      {44100, 22050, 2, {1, 2, 3, 4, 5, 6, 7}, {1, 3, 5}},
      // Up: the odd samples are the means of their neighbours, truncated in the offset scale
      // (which rounds down), and past the last sample its level is held.
      {11025, 22050, 1, {100, 101}, {100, 100, 101, 101}},
      {11025, 22050, 2, {-1, 0, 3}, {-1, -1, 0, 1, 3, 3}},
      {11025, 44100, 2, {0, 1000}, {0, 250, 500, 750, 1000, 1000, 1000, 1000}},
      {22050, 44100, 1, {0, 255, 0}, {0, 127, 255, 127, 0, 0}},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << ", block align " << c.align);
    const SoundSlot source = soundOf(c.from, c.align, c.source);
    EXPECT_EQ(valuesOf(convertFormat(source, c.to, c.align == 2)), c.expected);
  }
}

TEST(FormatConversion, InterpolatesAcrossWidths) {
  // 8-bit neighbours 100 and 101 meet at 25728 in the offset scale: 100.5 in 8 bits,
  // -7040 in 16 bits.
  const SoundSlot source = soundOf(11025, 1, {100, 101});
  EXPECT_EQ(valuesOf(convertFormat(source, 22050, true)),
            (std::vector<int>{-7168, -7040, -6912, -6912}));
}

TEST(FormatConversion, TruncatesTheSampleCount) {
  const SoundSlot source = soundOf(22050, 1, std::vector<int>(1001, 128));
  const SoundSlot result = convertFormat(source, 11025, false);
  EXPECT_EQ(result.sampleCount(), 500);
  EXPECT_EQ(result.byteCount(), 500);
  EXPECT_EQ(result.duration(), float(500.0L / 11025));
}

TEST(FormatConversion, AnUnknownSampleWidthBecomesSilence) {
  WaveFormat wide = formatOf(22050, 1);
  wide.nBlockAlign = 3;
  wide.wBitsPerSample = 24;
  const SoundSlot source = soundOf(22050, 1, std::vector<int>(300, 77)).inFormat(wide);
  ASSERT_EQ(source.sampleCount(), 100);
  EXPECT_EQ(valuesOf(convertFormat(source, 44100, false)), std::vector<int>(200, 128));
  EXPECT_EQ(valuesOf(convertFormat(source, 11025, true)), std::vector<int>(50, 0));
}

TEST(FormatConversion, AResultBeyondAThirtyTwoBitByteCountIsRefused) {
  // A rate of 1 per second, as an opened file may declare, converted up 44100-fold.
  EXPECT_THROW(convertFormat(soundOf(1, 1, std::vector<int>(50000, 128)), 44100, false),
               std::bad_alloc);
  // 1.1e9 samples still fit in 8 bits, not in 16
  EXPECT_THROW(convertFormat(soundOf(1, 1, std::vector<int>(25000, 128)), 44100, true),
               std::bad_alloc);
}

// The position, fraction and level, each rounded to single where it is stored. For these
// operands double arithmetic gives the same values as extended: the quotients are rounded
// once more to single (harmless from 53 bits), and the level sums are exact in double.
int referenceSample(const std::vector<int>& s, std::uint32_t from, std::uint32_t to,
                    std::uint16_t fromAlign, std::uint16_t toAlign, int index) {
  const float ratio = float(double(to) / double(from));
  const float x = float(double(index) / double(ratio));
  const double q = std::trunc(double(x));
  if (q >= double(s.size())) return toAlign == 1 ? 128 : 0;
  const float fr = float(double(x) - q);
  const auto i = std::size_t(q);
  const double s0 = s[i];
  const double s1 = i + 1 < s.size() ? s[i + 1] : s0;
  const float f = fromAlign == 1 ? float((s1 - s0) * 256.0 * fr + 256.0 * s0)
                                 : float((s1 - s0) * fr + s0 + 32768.0);
  return toAlign == 1 ? int(std::trunc(double(f) / 256.0)) : int(std::trunc(double(f))) - 32768;
}

// The rates of opened files are not powers of two apart: the single roundings show.
TEST(ConvertSample, FollowsEveryRoundingFromAnyRate) {
  const std::uint32_t fileRates[] = {8000, 11127, 37800, 48000, 96000};
  for (const std::uint32_t from : fileRates) {
    for (const std::uint16_t fromAlign : {1, 2}) {
      const std::vector<int> values = rampOf(fromAlign, 997);
      const SoundSlot source = soundOf(from, fromAlign, values);
      for (const std::uint32_t to : Rates) {
        for (const std::uint16_t toAlign : {1, 2}) {
          SCOPED_TRACE(testing::Message() << from << " -> " << to << ", block align " << fromAlign
                                          << " -> " << toAlign);
          const WaveFormat target = formatOf(to, toAlign);
          int wrong = 0;
          for (int i = 0; i < 2000; ++i) {
            const int got = convertSample(source.format(), source.data(), 997, target, i);
            wrong += got != referenceSample(values, from, to, fromAlign, toAlign, i);
          }
          EXPECT_EQ(wrong, 0);
        }
      }
    }
  }
}

TEST(ConvertSample, PositionsBeyondTheSourceAndUnknownTargetsGiveSilence) {
  const std::vector<std::uint8_t> eight = {7, 9};
  const WaveFormat from = formatOf(11025, 1);
  EXPECT_EQ(convertSample(from, eight.data(), 2, formatOf(11025, 1), 2), 128);
  EXPECT_EQ(convertSample(from, eight.data(), 2, formatOf(11025, 2), 2), 0);
  EXPECT_EQ(convertSample(from, eight.data(), 0, formatOf(11025, 1), 0), 128);
  WaveFormat wide = formatOf(11025, 2);
  wide.nBlockAlign = 4;
  EXPECT_EQ(convertSample(from, eight.data(), 2, wide, 0), 0);
}

}  // namespace
}  // namespace marivel
