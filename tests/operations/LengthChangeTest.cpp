// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "operations/LengthChange.h"

namespace marivel {
namespace {

// Checks that resizeSound turns a position, counted in tenths of a second, into a truncated sample
// count, then pads the sound with silence or cuts its end to fit. The table covers the arithmetic
// on empty sounds, and separate tests cover the contents, a length too large to count and the
// caption shown for a position.
constexpr WaveFormat Mono8At44k{1, 1, 44100, 44100, 1, 8, 0};
constexpr WaveFormat Mono16{1, 1, 11025, 22050, 2, 16, 0};

// The duration is the one the truncated count gives, not position / 10: position 15 at 11025 Hz
// yields 16537 samples and 1.4999547 s.
struct LengthCase {
  WaveFormat format;
  int position;
  std::int32_t samples;
  float duration;
};

class LengthChangeTable : public ::testing::TestWithParam<LengthCase> {};

// The single-precision length times the rate is truncated: 0.1 s is a little above a tenth
// in single precision, yet 1102.5 truncates to 1102, and 0.7 s at 44100 to 30869.
TEST_P(LengthChangeTable, GivesTheTruncatedSampleCount) {
  const LengthCase& c = GetParam();
  // Starting from no samples shows that the count depends on position and rate alone.
  const SoundSlot empty(c.format, {});
  const SoundSlot work = resizeSound(empty, c.position);
  EXPECT_EQ(work.sampleCount(), c.samples);
  EXPECT_EQ(work.byteCount(), c.samples * c.format.nBlockAlign);
  EXPECT_EQ(work.duration(), c.duration);
  ASSERT_TRUE(work.bytes());
  EXPECT_EQ(work.bytes()->size(), std::size_t(work.byteCount()));
  EXPECT_EQ(work.format(), c.format);
}

// Quotients written with an L suffix are worked out in long double and rounded to float once,
// since the duration is compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, LengthChangeTable,
    ::testing::Values(LengthCase{NewSoundFormat, 1, 1102, 1102.0f / 11025},
                      LengthCase{NewSoundFormat, 7, 7717, float(7717.0L / 11025)},
                      LengthCase{NewSoundFormat, 10, 11025, 1.0f},
                      LengthCase{NewSoundFormat, 15, 16537, 1.4999547f},
                      LengthCase{NewSoundFormat, 100, 110250, 10.0f},
                      LengthCase{Mono8At44k, 7, 30869, float(30869.0L / 44100)},
                      LengthCase{Mono8At44k, 3, 13230, 0.3f}));

TEST(LengthChangeTest, PadsWithSilenceOfTheSampleWidthAndCutsTheEnd) {
  // 1102 samples are exactly position 1, so index 1101 is the last old sample and 1102 the first
  // of 1103 added ones.
  const SoundSlot eight(NewSoundFormat, ByteBlock(1102, 7));
  const SoundSlot longer = resizeSound(eight, 2);  // 2205 samples
  ASSERT_EQ(longer.byteCount(), 2205);
  EXPECT_EQ((*longer.bytes())[1101], 7);
  EXPECT_EQ((*longer.bytes())[1102], 128);
  EXPECT_EQ((*longer.bytes())[2204], 128);

  // The same 1102 samples take 2204 bytes here, and the padding is 0, the silence of signed 16-bit
  // samples, instead of 128.
  const SoundSlot sixteen(Mono16, ByteBlock(2204, 9));
  const SoundSlot padded = resizeSound(sixteen, 2);
  ASSERT_EQ(padded.byteCount(), 4410);
  EXPECT_EQ((*padded.bytes())[2203], 9);
  EXPECT_EQ((*padded.bytes())[2204], 0);

  // The bytes run 0 to 255 repeatedly, so keeping anything but the start of the sound would fail
  // the comparison.
  ByteBlock ramp(11025);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = std::uint8_t(i);
  const SoundSlot shorter = resizeSound(SoundSlot(NewSoundFormat, ramp), 1);
  ASSERT_EQ(shorter.byteCount(), 1102);
  EXPECT_TRUE(std::equal(shorter.bytes()->begin(), shorter.bytes()->end(), ramp.begin()));
}

TEST(LengthChangeTest, ARateNoSoundCanHoldIsRefusedAsOutOfMemory) {
  // An opened file may declare any rate; ten seconds of it must still be countable.
  const WaveFormat huge{1, 1, 400000000, 800000000, 2, 16, 0};
  // Ten seconds would be 4,000,000,000 samples, beyond the 2,147,483,647 a signed 32-bit count can
  // hold.
  EXPECT_THROW(resizeSound(SoundSlot(huge, {}), 100), std::bad_alloc);
}

TEST(LengthChangeTest, LabelShowsTheShortestDecimal) {
  // Whole seconds lose the decimal point and zero, so 10 reads 1 and not 1.0.
  EXPECT_EQ(lengthCaption(1), "0.1秒");
  EXPECT_EQ(lengthCaption(3), "0.3秒");
  EXPECT_EQ(lengthCaption(10), "1秒");
  EXPECT_EQ(lengthCaption(25), "2.5秒");
  EXPECT_EQ(lengthCaption(100), "10秒");
}

}  // namespace
}  // namespace marivel
