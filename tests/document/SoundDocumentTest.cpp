// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "document/SoundDocument.h"
#include "support/Sounds.h"

namespace marivel {
namespace {

using testing::soundOf;

constexpr WaveFormat Mono16{1, 1, 11025, 22050, 2, 16, 0};

// A document whose current sound is sound.
void makeCurrent(SoundDocument& doc, SoundSlot sound) {
  doc.holdBuilt(std::move(sound));
  doc.commitBuilt(true);
}

TEST(SoundDocumentTest, DiscardStopsFreesAndCopiesTheFormat) {
  int stops = 0;
  SoundDocument doc([&] { ++stops; });
  makeCurrent(doc, soundOf(Mono16, ByteBlock(4, 0)));
  doc.setBuilt(BuiltResult::Conversion, soundOf(NewSoundFormat, ByteBlock(3, 1)));
  doc.discardBuilt();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(doc.built().hasBytes());
  EXPECT_EQ(doc.builtResult(), BuiltResult::None);
  EXPECT_EQ(doc.built().format, Mono16);
}

TEST(SoundDocumentTest, CommitExchangesBytesAndTakesTheFormatOnlyWhenAsked) {
  for (const bool withFormat : {false, true}) {
    SoundDocument doc({});
    makeCurrent(doc, soundOf(NewSoundFormat, ByteBlock{1, 2, 3}));
    SoundSlot next = soundOf(Mono16, ByteBlock{4, 5});
    next.duration = 0.5f;
    doc.holdBuilt(std::move(next));
    doc.commitBuilt(withFormat);
    EXPECT_EQ(*doc.current().bytes, (ByteBlock{4, 5}));
    EXPECT_EQ(*doc.built().bytes, (ByteBlock{1, 2, 3})) << "the old bytes wait for the discard";
    EXPECT_EQ(doc.current().byteCount, 2);
    EXPECT_EQ(doc.current().sampleCount, 1);
    EXPECT_EQ(doc.current().duration, 0.5f);
    EXPECT_EQ(doc.current().format, withFormat ? Mono16 : NewSoundFormat);
  }
}

TEST(SoundDocumentTest, ANewSoundHasTheNewFormatAndNothingBuilt) {
  int stops = 0;
  SoundDocument doc([&] { ++stops; });
  makeCurrent(doc, soundOf(Mono16, ByteBlock(4, 0)));
  doc.setBuilt(BuiltResult::Length, soundOf(Mono16, ByteBlock(2, 0)));
  doc.startNewSound();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(doc.current().hasBytes());
  EXPECT_EQ(doc.current().format, NewSoundFormat);
  EXPECT_EQ(doc.built().format, NewSoundFormat);
  EXPECT_EQ(doc.builtResult(), BuiltResult::None);
}

TEST(SoundSlotTest, CountsAreTrustedOnlyAsFarAsTheBytesGo) {
  struct Case {
    std::size_t held;
    std::int32_t byteCount, sampleCount;
    std::uint16_t align;
    std::uint32_t bytes;
    std::int32_t samples;
  };
  const Case cases[] = {
      {10, 10, 10, 1, 10, 10},  // as it should be
      {4, 10, 10, 1, 4, 4},     // counts beyond the block
      {5, 5, 2, 2, 5, 2},       // an odd trailing byte is no sample
      {10, 6, 3, 2, 6, 3},      // counts below the block
      {10, -1, -1, 1, 0, 0},    // negative counts
      {10, 10, 10, 0, 10, 0},   // no block align: no samples
  };
  for (const Case& c : cases) {
    SoundSlot s;
    s.bytes = ByteBlock(c.held);
    s.byteCount = c.byteCount;
    s.sampleCount = c.sampleCount;
    s.format.nBlockAlign = c.align;
    EXPECT_EQ(s.writtenByteCount(), c.bytes) << c.held << " " << c.byteCount;
    EXPECT_EQ(s.heldSamples(), c.samples) << c.held << " " << c.sampleCount;
  }
  EXPECT_EQ(SoundSlot{}.writtenByteCount(), 0u) << "no block";
  EXPECT_EQ(SoundSlot{}.heldSamples(), 0);
}

}  // namespace
}  // namespace marivel
