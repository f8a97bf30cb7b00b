// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "document/SoundDocument.h"

namespace marivel {
namespace {

SoundSlot sound(WaveFormat format, ByteBlock bytes) {
  SoundSlot s;
  s.format = format;
  s.byteCount = std::int32_t(bytes.size());
  s.sampleCount = s.byteCount / format.nBlockAlign;
  s.bytes = std::move(bytes);
  return s;
}

constexpr WaveFormat Mono8At44k{1, 1, 44100, 44100, 1, 8, 0};
constexpr WaveFormat Mono16{1, 1, 11025, 22050, 2, 16, 0};

struct LengthCase {
  WaveFormat format;
  int position;
  std::int32_t samples;
  float duration;
};

class LengthChange : public ::testing::TestWithParam<LengthCase> {};

// The single-precision length times the rate is truncated: 0.1 s is a little above a tenth
// in single precision, yet 1102.5 truncates to 1102, and 0.7 s at 44100 to 30869.
TEST_P(LengthChange, GivesTheTruncatedSampleCount) {
  const LengthCase& c = GetParam();
  const SoundSlot empty = sound(c.format, {});
  const SoundSlot work = LongHenkanWave(empty, c.position);
  EXPECT_EQ(work.sampleCount, c.samples);
  EXPECT_EQ(work.byteCount, c.samples * c.format.nBlockAlign);
  EXPECT_EQ(work.duration, c.duration);
  ASSERT_TRUE(work.bytes);
  EXPECT_EQ(work.bytes->size(), std::size_t(work.byteCount));
  EXPECT_EQ(work.format, c.format);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LengthChange,
    ::testing::Values(LengthCase{NewSoundFormat, 1, 1102, 1102.0f / 11025},
                      LengthCase{NewSoundFormat, 7, 7717, float(7717.0L / 11025)},
                      LengthCase{NewSoundFormat, 10, 11025, 1.0f},
                      LengthCase{NewSoundFormat, 15, 16537, 1.4999547f},
                      LengthCase{NewSoundFormat, 100, 110250, 10.0f},
                      LengthCase{Mono8At44k, 7, 30869, float(30869.0L / 44100)},
                      LengthCase{Mono8At44k, 3, 13230, 0.3f}));

TEST(LengthChangeTest, PadsWithSilenceOfTheSampleWidthAndCutsTheEnd) {
  const SoundSlot eight = sound(NewSoundFormat, ByteBlock(1102, 7));
  const SoundSlot longer = LongHenkanWave(eight, 2);  // 2205 samples
  ASSERT_EQ(longer.byteCount, 2205);
  EXPECT_EQ((*longer.bytes)[1101], 7);
  EXPECT_EQ((*longer.bytes)[1102], 128);
  EXPECT_EQ((*longer.bytes)[2204], 128);

  const SoundSlot sixteen = sound(Mono16, ByteBlock(2204, 9));
  const SoundSlot padded = LongHenkanWave(sixteen, 2);
  ASSERT_EQ(padded.byteCount, 4410);
  EXPECT_EQ((*padded.bytes)[2203], 9);
  EXPECT_EQ((*padded.bytes)[2204], 0);

  ByteBlock ramp(11025);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = std::uint8_t(i);
  const SoundSlot shorter = LongHenkanWave(sound(NewSoundFormat, ramp), 1);
  ASSERT_EQ(shorter.byteCount, 1102);
  EXPECT_TRUE(std::equal(shorter.bytes->begin(), shorter.bytes->end(), ramp.begin()));
}

TEST(LengthChangeTest, ARateNoSoundCanHoldIsRefusedAsOutOfMemory) {
  // An opened file may declare any rate; ten seconds of it must still be countable.
  const WaveFormat huge{1, 1, 400000000, 800000000, 2, 16, 0};
  EXPECT_THROW(LongHenkanWave(sound(huge, {}), 100), std::bad_alloc);
}

TEST(LengthChangeTest, LabelShowsTheShortestDecimal) {
  EXPECT_EQ(lengthText(1), "0.1秒");
  EXPECT_EQ(lengthText(3), "0.3秒");
  EXPECT_EQ(lengthText(10), "1秒");
  EXPECT_EQ(lengthText(25), "2.5秒");
  EXPECT_EQ(lengthText(100), "10秒");
}

TEST(SoundDocumentTest, DiscardStopsFreesAndCopiesTheFormat) {
  int stops = 0;
  SoundDocument doc([&] { ++stops; });
  doc.CurrentSound = sound(Mono16, ByteBlock(4, 0));
  doc.WorkSound = sound(NewSoundFormat, ByteBlock(3, 1));
  doc.scratchState = ScratchState::ssConvert;
  doc.Dmem();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(doc.WorkSound.hasBytes());
  EXPECT_EQ(doc.scratchState, ScratchState::ssNone);
  EXPECT_EQ(doc.WorkSound.format, Mono16);
}

TEST(SoundDocumentTest, CommitExchangesBytesAndTakesTheFormatOnlyWhenAsked) {
  for (const bool withFormat : {false, true}) {
    SoundDocument doc({});
    doc.CurrentSound = sound(NewSoundFormat, ByteBlock{1, 2, 3});
    doc.WorkSound = sound(Mono16, ByteBlock{4, 5});
    doc.WorkSound.duration = 0.5f;
    doc.CommitWorkSound(withFormat);
    EXPECT_EQ(*doc.CurrentSound.bytes, (ByteBlock{4, 5}));
    EXPECT_EQ(*doc.WorkSound.bytes, (ByteBlock{1, 2, 3})) << "the old bytes wait for the discard";
    EXPECT_EQ(doc.CurrentSound.byteCount, 2);
    EXPECT_EQ(doc.CurrentSound.sampleCount, 1);
    EXPECT_EQ(doc.CurrentSound.duration, 0.5f);
    EXPECT_EQ(doc.CurrentSound.format, withFormat ? Mono16 : NewSoundFormat);
  }
}

}  // namespace
}  // namespace marivel
