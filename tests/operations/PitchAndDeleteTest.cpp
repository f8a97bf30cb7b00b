// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "EditSounds.h"
#include "operations/CurveEdits.h"
#include "operations/NoiseGenerator.h"

namespace marivel {
namespace {

using ::testing::ElementsAreArray;

// ---------------------------------------------------------------- pitch

TEST(PitchEdit, AtUnchangedSpeedLeavesOutTwoSamplesAndRepeatsTheFirstOfTheTail) {
  for (std::uint16_t align : {std::uint16_t(1), std::uint16_t(2)}) {
    // Samples 0-based 0..19; the selection 1-based 5..14, a tail of 6 samples.
    const std::vector<int> before = align == 1 ? ramp(20, 10, 7) : ramp(20, -30000, 3001);
    const SoundSlot work = pitchEdit(soundOf(before, align), flat(50, 5, 14));
    expectConsistent(work);
    // The head (0..3), the interpolation from 0-based 5 + 1 up to 14, then the tail from
    // 14 on, without the sound's last sample.
    std::vector<int> expected(before.begin(), before.begin() + 4);
    expected.insert(expected.end(), before.begin() + 6, before.begin() + 15);
    expected.insert(expected.end(), before.begin() + 14, before.end() - 1);
    EXPECT_THAT(samplesOf(work), ElementsAreArray(expected)) << "align " << align;
    EXPECT_EQ(work.sampleCount(), 18);
  }
}

TEST(PitchEdit, OverTheWholeSoundAtUnchangedSpeedGivesTwoSamplesFewer) {
  const std::vector<int> before = ramp(100, 0, 2);
  const SoundSlot work = pitchEdit(soundOf(before, 1), flat(50, 1, 100));
  std::vector<int> expected(before.begin() + 2, before.end());
  EXPECT_THAT(samplesOf(work), ElementsAreArray(expected));
}

TEST(PitchEdit, AtHalfSpeedFillsTheTenSecondBuffer) {
  // The first 6 of 10 seconds at half speed need 12 seconds: the buffer fills, no tail.
  const SoundSlot current = soundOf(std::vector<int>(10 * 11025, 60), 1);
  const SoundSlot work = pitchEdit(current, flat(0, 1, 6 * 11025));
  expectConsistent(work);
  EXPECT_EQ(work.sampleCount(), 10 * 11025 - 2);
  EXPECT_EQ(work.duration(), float((10 * 11025 - 2) / 11025.0L));
}

TEST(PitchEdit, HalfSpeedInterpolatesHalfwayBetweenSamples) {
  const SoundSlot work = pitchEdit(soundOf({0, 10, 20, 30, 40, 51}, 1), flat(0, 1, 6));
  // Positions 1.5, 2, 2.5 ... 6 (0-based, the last two past the end read as the last
  // sample); the last placed sample is dropped.
  EXPECT_THAT(samplesOf(work), ElementsAreArray({15, 20, 25, 30, 35, 40, 45, 51, 51}));
}

TEST(PitchEdit, AtTopSpeedAlmostHalvesTheSelection) {
  const SoundSlot work = pitchEdit(soundOf(std::vector<int>(2000, 90), 1), flat(99, 1, 2000));
  // Steps of the single nearest 1.9751 from position 1, each sum rounded to single, place
  // 1012 samples up to 1999.80; the next position, 2001.77, is past the selection. There is
  // no tail, and the last placed sample is not part of the result.
  EXPECT_EQ(work.sampleCount(), 1012 - 1);
}

TEST(PitchEdit, OneSelectedSampleIsLeftOut) {
  const std::vector<int> before = ramp(10, 1000, -211);
  const SoundSlot work = pitchEdit(soundOf(before, 2), flat(50, 4, 4));
  std::vector<int> expected(before.begin(), before.begin() + 3);
  expected.insert(expected.end(), before.begin() + 4, before.end() - 1);
  EXPECT_THAT(samplesOf(work), ElementsAreArray(expected));
}

TEST(PitchEdit, VeryShortSoundsNeverComeOutShorterThanEmpty) {
  struct Case {
    std::vector<int> before;
    int level;
    std::int32_t selEnd;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{}, 50, 0, {}},       {{}, 50, 1, {}},        {{77}, 0, 1, {}},
      {{77, 99}, 50, 2, {}}, {{77, 99}, 0, 2, {99}},  // from position 1.5, whose neighbour is past
                                                      // the end
  };
  for (const Case& c : cases) {
    const SoundSlot work = pitchEdit(soundOf(c.before, 1), flat(c.level, 1, c.selEnd));
    expectConsistent(work);
    EXPECT_THAT(samplesOf(work), ElementsAreArray(c.expected)) << c.before.size();
  }
}

TEST(PitchEdit, ASelectionAfterTheFirstTenSecondsKeepsTheFirstTenSeconds) {
  // 2 seconds at 100 samples per second, more than a file's true rate allows.
  const std::vector<int> before = ramp(2000, 0, 1);
  const SoundSlot work = pitchEdit(soundOf(before, 2, 100), flat(0, 1500, 1600));
  expectConsistent(work);
  std::vector<int> expected(before.begin(), before.begin() + 998);
  EXPECT_THAT(samplesOf(work), ElementsAreArray(expected));
}

TEST(PitchEdit, ATailThatWouldOverfillTheBufferIsCut) {
  // 20 seconds at 10 samples per second; a short selection at the start, unchanged speed.
  const std::vector<int> before = ramp(200, 0, 1);
  const SoundSlot work = pitchEdit(soundOf(before, 1, 10), flat(50, 1, 10));
  // Head none, interpolated 2..10, tail 10.. up to the buffer's 100 samples, less two.
  ASSERT_EQ(work.sampleCount(), 98);
  std::vector<int> expected(before.begin() + 2, before.begin() + 11);
  expected.insert(expected.end(), before.begin() + 10, before.begin() + 99);
  EXPECT_THAT(samplesOf(work), ElementsAreArray(expected));
}

// ---------------------------------------------------------------- delete

TEST(DeleteEdit, RemovesTheSelectionAndKeepsOneSilentSampleOfAWholeSound) {
  struct Case {
    std::string name;
    std::uint16_t align;
    std::int32_t selStart, selEnd;
    std::vector<int> expected;
  };
  const std::vector<int> before{11, 22, 33, 44, 55};
  const Case cases[] = {
      {"Middle", 1, 2, 4, {11, 55}},       {"HeadOnly", 1, 1, 3, {44, 55}},
      {"TailOnly", 2, 4, 5, {11, 22, 33}}, {"Whole8", 1, 1, 5, {128}},
      {"Whole16", 2, 1, 5, {0}},
  };
  for (const Case& c : cases) {
    const SoundSlot work = deleteEdit(soundOf(before, c.align), c.selStart, c.selEnd);
    expectConsistent(work);
    EXPECT_THAT(samplesOf(work), ElementsAreArray(c.expected)) << c.name;
  }
  EXPECT_EQ(*deleteEdit(soundOf(before, 3), 1, 5).bytes(), ByteBlock(3, 0));
  EXPECT_EQ(deleteEdit(soundOf({}, 1), 1, 0).sampleCount(), 0);
}

}  // namespace
}  // namespace marivel
