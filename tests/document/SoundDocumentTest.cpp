// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "document/SoundDocument.h"

namespace marivel {
namespace {

// Exercises a document that holds a current sound and a built one, and the slots that carry their
// bytes and format. A result is set or held as built, then either committed, which makes it
// current and returns the sound it replaced, or discarded. The counts of a slot follow from its
// bytes and format, so the same bytes give other counts under another format. This format has 2
// bytes per sample, against 1 in the new sound format.
constexpr WaveFormat Mono16{1, 1, 11025, 22050, 2, 16, 0};

// A document whose current sound is sound.
void makeCurrent(SoundDocument& doc, SoundSlot sound) {
  // Committing with true takes over the sound's own format too; with false the bytes would be read
  // in the document's previous format.
  doc.holdBuilt(std::move(sound));
  doc.commitBuilt(true);
}

TEST(SoundDocumentTest, DiscardStopsFreesAndCopiesTheFormat) {
  int stops = 0;
  SoundDocument doc([&] { ++stops; });
  makeCurrent(doc, SoundSlot(Mono16, ByteBlock(4, 0)));
  doc.setBuilt(BuiltResult::Conversion, SoundSlot(NewSoundFormat, ByteBlock(3, 1)));
  doc.discardBuilt();
  // The one stop comes from the discard; neither the commit nor setting a result calls it.
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(doc.built().hasBytes());
  EXPECT_EQ(doc.builtResult(), BuiltResult::None);
  // The emptied slot takes the format of the current sound, not that of the discarded result.
  EXPECT_EQ(doc.built().format(), Mono16);
  EXPECT_EQ(doc.builtCounts(), (SoundCounts{3, 3, float(3.0L / 11025)}))
      << "the counts of what was built outlive its bytes";
}

TEST(SoundDocumentTest, CommitTakesTheBuiltBytesAndTheFormatOnlyWhenAsked) {
  for (const bool withFormat : {false, true}) {
    SoundDocument doc({});
    makeCurrent(doc, SoundSlot(NewSoundFormat, ByteBlock{1, 2, 3}));
    doc.holdBuilt(SoundSlot(Mono16, ByteBlock{4, 5}));
    const SoundSlot replaced = doc.commitBuilt(withFormat);
    EXPECT_EQ(*replaced.bytes(), (ByteBlock{1, 2, 3})) << "the replaced sound comes back whole";
    EXPECT_EQ(replaced.format(), NewSoundFormat);
    EXPECT_FALSE(doc.built().hasBytes());
    EXPECT_EQ(*doc.current().bytes(), (ByteBlock{4, 5}));
    EXPECT_EQ(doc.current().format(), withFormat ? Mono16 : NewSoundFormat);
    // Without the format the bytes are read as 8-bit samples.
    EXPECT_EQ(doc.current().byteCount(), 2);
    // The same two bytes are one 16-bit sample or two 8-bit ones, and the duration below follows.
    EXPECT_EQ(doc.current().sampleCount(), withFormat ? 1 : 2);
    EXPECT_EQ(doc.current().duration(), withFormat ? float(1.0L / 11025) : float(2.0L / 11025));
  }
}

TEST(SoundDocumentTest, ANewSoundHasTheNewFormatAndNothingBuilt) {
  int stops = 0;
  SoundDocument doc([&] { ++stops; });
  makeCurrent(doc, SoundSlot(Mono16, ByteBlock(4, 0)));
  doc.setBuilt(BuiltResult::Length, SoundSlot(Mono16, ByteBlock(2, 0)));
  doc.startNewSound();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(doc.current().hasBytes());
  EXPECT_EQ(doc.current().format(), NewSoundFormat);
  // The built slot follows the current sound's new format, though both slots held 16-bit sounds
  // before.
  EXPECT_EQ(doc.built().format(), NewSoundFormat);
  EXPECT_EQ(doc.builtResult(), BuiltResult::None);
}

// The extremes only: 8-bit 0 and 255, 16-bit -32768 (00 80) and 32767 (ff 7f), not their
// neighbours; a width of 3 bytes has none.
TEST(SoundDocumentTest, FullScaleSamplesAreTheExtremesOfTheWidth) {
  EXPECT_EQ(fullScaleSamples(SoundSlot(NewSoundFormat, ByteBlock{0, 1, 128, 254, 255, 0})), 3);
  // Low byte first, the samples are -32768, -32767, 32767, 32766, 0 and -1. The last, ff ff, shows
  // that whole samples are compared rather than single bytes.
  EXPECT_EQ(fullScaleSamples(SoundSlot(Mono16, ByteBlock{0x00, 0x80, 0x01, 0x80, 0xff, 0x7f, 0xfe,
                                                         0x7f, 0x00, 0x00, 0xff, 0xff})),
            2);
  const WaveFormat wide{1, 1, 11025, 33075, 3, 24, 0};
  EXPECT_EQ(fullScaleSamples(SoundSlot(wide, ByteBlock{0xff, 0xff, 0x7f})), 0);
  // A slot that has a format but no bytes counts none.
  EXPECT_EQ(fullScaleSamples(SoundSlot(Mono16)), 0);
}

// Samples are the bytes divided by the block align, rounded down, and the duration is samples /
// rate. So 5 bytes at align 2 are 2 samples, lasting 2 / 22050 s, while the byte count stays 5. A
// zero align or rate gives zero instead of a division by it.
TEST(SoundSlotTest, CountsFollowTheFormatAndTheBytes) {
  struct Case {
    std::uint16_t align;
    std::uint32_t rate;
    std::size_t held;
    SoundCounts counts;
  };
  const Case cases[] = {
      {1, 11025, 10, {10, 10, float(10.0L / 11025)}},
      {2, 22050, 5, {2, 5, float(2.0L / 22050)}},  // an odd trailing byte is no sample
      {3, 11025, 10, {3, 10, float(3.0L / 11025)}},
      {2, 44100, 0, {0, 0, 0.0f}},
      {0, 11025, 10, {0, 10, 0.0f}},  // no block align: no samples
      {1, 0, 10, {10, 10, 0.0f}},     // no rate: no duration
  };
  for (const Case& c : cases) {
    const WaveFormat format{1, 1, c.rate, c.rate * c.align, c.align, std::uint16_t(8 * c.align), 0};
    const SoundSlot s(format, ByteBlock(c.held, 7));
    // This holds for the case of 0 bytes too: an empty block is still a block, unlike the slots
    // without one below.
    EXPECT_TRUE(s.hasBytes());
    EXPECT_EQ(s.format(), format);
    EXPECT_EQ(s.counts(), c.counts) << c.align << " " << c.rate << " " << c.held;
    EXPECT_EQ(s.sampleCount(), c.counts.samples);
    EXPECT_EQ(s.byteCount(), c.counts.bytes);
    EXPECT_EQ(s.duration(), c.counts.duration);
  }
  for (const SoundSlot& none : {SoundSlot(), SoundSlot(Mono16)}) {
    EXPECT_FALSE(none.hasBytes());
    EXPECT_EQ(none.data(), nullptr);
    EXPECT_EQ(none.counts(), SoundCounts{});
  }
}

// Moving takes the bytes and resets the counts with them, so that the source never reports samples
// it no longer holds; its format stays.
TEST(SoundSlotTest, ASoundMovedFromHoldsNothing) {
  SoundSlot from(Mono16, ByteBlock(6, 1));
  const SoundSlot to = std::move(from);
  EXPECT_EQ(to.sampleCount(), 3);
  EXPECT_FALSE(from.hasBytes());
  EXPECT_EQ(from.counts(), SoundCounts{});
  EXPECT_EQ(from.format(), Mono16);

  SoundSlot wide(Mono16, ByteBlock(6, 1));
  // The bytes are relabelled, not converted: the 6 bytes that were 3 samples of 16 bits become 6
  // samples of 8 bits. The call consumes its source, hence the move.
  const SoundSlot narrow = std::move(wide).inFormat(NewSoundFormat);
  EXPECT_EQ(narrow.counts(), (SoundCounts{6, 6, float(6.0L / 11025)}));
  EXPECT_FALSE(wide.hasBytes());
  EXPECT_EQ(wide.counts(), SoundCounts{});
}

}  // namespace
}  // namespace marivel
