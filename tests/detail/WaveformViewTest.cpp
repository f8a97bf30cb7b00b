// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "DetailSounds.h"
#include "detail/WaveformView.h"

namespace marivel::testing {
namespace {

// Noise, with a full-scale spike at a place of its own, over 10 s at 44100 per second.
SoundSlot noise(std::int32_t count) {
  std::mt19937 random(11);
  return sound16(count, 44100, [&](std::int32_t i) {
    if (i == 123457) return 32767;
    return std::int32_t(random() % 20001) - 10000;
  });
}

LevelRange rangeOf(const SoundSlot& sound, std::int64_t begin, std::int64_t end) {
  LevelRange range{32767, -32768};
  for (std::int64_t i = begin; i < end; ++i) {
    const std::int32_t v = readSigned16(sound.data() + 2 * i);
    range = {std::min(range.low, v), std::max(range.high, v)};
  }
  return range;
}

TEST(SampleSummaryTest, AnyStretchHasTheRangeOfItsSamples) {
  const SoundSlot sound = noise(100003);
  const SampleSummary summary(sound);
  ASSERT_EQ(summary.size(), 100003);
  std::mt19937 random(5);
  for (int trial = 0; trial < 2000; ++trial) {
    const std::int64_t begin = random() % 100003;
    const std::int64_t end = begin + 1 + random() % (100003 - begin);
    ASSERT_EQ(summary.range(begin, end), rangeOf(sound, begin, end)) << begin << ".." << end;
  }
  // The ends of the sound, where the blocks of every size stop short.
  EXPECT_EQ(summary.range(0, 100003), rangeOf(sound, 0, 100003));
  EXPECT_EQ(summary.range(100002, 100003), rangeOf(sound, 100002, 100003));
}

TEST(SampleSummaryTest, EightBitSamplesKeepTheirStoredValues) {
  const SampleSummary summary(SoundSlot(NewSoundFormat, ByteBlock{0, 128, 255, 7}));
  EXPECT_EQ(summary.range(0, 4), (LevelRange{0, 255}));
  EXPECT_EQ(summary.range(3, 4), (LevelRange{7, 7}));
  EXPECT_EQ(summary.silence(), 128);
  EXPECT_EQ(summary.lowest(), 0);
  EXPECT_EQ(summary.highest(), 255);
}

struct Zoom {
  std::int64_t first, count;
  int columns;
};

void PrintTo(const Zoom& z, std::ostream* os) {
  *os << z.count << " samples from " << z.first << " over " << z.columns << " columns";
}

class ColumnsTest : public ::testing::TestWithParam<Zoom> {};

// From the whole sound through 10 ms down to single samples, at widths that do and do not
// divide the count.
INSTANTIATE_TEST_SUITE_P(Zooms, ColumnsTest,
                         ::testing::Values(Zoom{0, 441000, 800}, Zoom{0, 441000, 799},
                                           Zoom{123000, 441, 800}, Zoom{441000 - 1000, 1000, 333},
                                           Zoom{123450, 16, 800}, Zoom{7, 8, 801},
                                           Zoom{300000, 800, 800}));

// The columns share the span out without a gap or a sample in common, and each column's
// range is that of the samples it stands for.
TEST_P(ColumnsTest, EachColumnHasTheRangeOfTheSamplesItCovers) {
  static const SoundSlot sound = noise(441000);
  static const SampleSummary summary(sound);
  const ViewSpan span{GetParam().first, GetParam().count};
  const int columns = GetParam().columns;
  const std::vector<LevelRange> ranges = columnRanges(summary, span, columns);
  ASSERT_EQ(ranges.size(), std::size_t(columns));
  std::int64_t next = span.first;
  for (int c = 0; c < columns; ++c) {
    const SampleStretch covered = columnSamples(span, columns, c);
    if (span.count >= columns) {
      ASSERT_EQ(covered.begin, next) << c;
      ASSERT_GT(covered.end, covered.begin) << c;
      next = covered.end;
    } else {
      ASSERT_EQ(covered.end, covered.begin + 1) << c;
      ASSERT_TRUE(covered.begin == next || covered.begin == next - 1) << c;
      next = covered.end;
    }
    ASSERT_EQ(ranges[std::size_t(c)], rangeOf(sound, covered.begin, covered.end)) << c;
    const ColumnSpan showing = columnsShowing(span, columns, covered.begin);
    EXPECT_LE(showing.first, c);
    EXPECT_GE(showing.last, c);
  }
  EXPECT_EQ(next, span.first + span.count) << "the last column ends with the span";
}

// Every column of bars lights exactly the rows from its highest sample to its lowest.
TEST(WaveformViewTest, ABarRunsFromTheColumnsHighestToItsLowestSample) {
  const SoundSlot sound = noise(441000);
  const SampleSummary summary(sound);
  RgbImage picture(800, 150);
  const ViewSpan span{100000, 200000};
  drawWaveform(summary, span, picture);
  for (int c = 0; c < 800; ++c) {
    const SampleStretch covered = columnSamples(span, 800, c);
    const LevelRange range = rangeOf(sound, covered.begin, covered.end);
    const int top = rowOfLevel(summary, range.high, 150),
              bottom = rowOfLevel(summary, range.low, 150);
    for (int y = 0; y < 150; ++y) {
      const bool lit = picture.pixel(c, y) == DetailTrace;
      ASSERT_EQ(lit, y >= top && y <= bottom) << c << "," << y;
    }
  }
}

TEST(WaveformViewTest, SingleSamplesAreStepsWithDots) {
  // Four samples over 400 columns: each one 100 columns wide.
  const SoundSlot sound = sound16(4, 44100, [](std::int32_t i) { return (i - 1) * 20000; });
  const SampleSummary summary(sound);
  RgbImage picture(400, 101);
  drawWaveform(summary, {0, 4}, picture);
  for (int i = 0; i < 4; ++i) {
    const int row = rowOfLevel(summary, summary.sample(i), 101);
    for (int c = 100 * i + 1; c < 100 * i + 99; ++c)
      ASSERT_EQ(picture.pixel(c, row), DetailTrace) << i << " " << c;
    // The dot in the middle of the step.
    EXPECT_EQ(picture.pixel(100 * i + 49, row - 1), DetailTrace);
    EXPECT_EQ(picture.pixel(100 * i + 49, row + 1), DetailTrace);
    EXPECT_NE(picture.pixel(100 * i + 20, row - 1), DetailTrace) << "no dot there";
    if (i < 3) {
      // The step down (or up) to the next sample, at the next one's first column.
      const int next = rowOfLevel(summary, summary.sample(i + 1), 101);
      for (int y = std::min(row, next); y <= std::max(row, next); ++y)
        EXPECT_EQ(picture.pixel(100 * (i + 1), y), DetailTrace) << i << " " << y;
    }
  }
  EXPECT_EQ(rowOfLevel(summary, 32767, 101), 0);
  EXPECT_EQ(rowOfLevel(summary, -32768, 101), 100);
}

}  // namespace
}  // namespace marivel::testing
