// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/SoundDocument.h"

#include <utility>

#include "wavefile/FreshBlock.h"
#include "wavefile/SampleCodec.h"

namespace marivel {

// Keeps a document's sound in two slots, the current one and the built one, and counts the samples
// at full scale. An operation's result enters through setBuilt, commitBuilt moves it into the
// current slot and hands back the sound it replaced, and discardBuilt empties the built slot.
// Whatever replaces the current sound calls the changing callback first, while the old sound is
// still in place.
const char* builtResultName(BuiltResult result) {
  switch (result) {
    case BuiltResult::None:
      return "ssNone";
    case BuiltResult::Length:
      return "ssLength";
    case BuiltResult::CurveEdit:
      return "ssWaveEdit";
    case BuiltResult::Conversion:
      return "ssConvert";
    case BuiltResult::PlayCopy:
      return "ssPlay";
    case BuiltResult::RangeEdit:
      return "ssRangeEdit";
  }
  return "ssNone";
}

SoundDocument::SoundDocument(std::function<void()> stopPlayback)
    : stopPlayback_(std::move(stopPlayback)) {}

void SoundDocument::discardBuilt() {
  if (stopPlayback_) stopPlayback_();
  built_ = SoundSlot(current_.format());
  builtResult_ = BuiltResult::None;
}

void SoundDocument::setBuilt(BuiltResult result, SoundSlot sound) {
  built_ = std::move(sound);
  builtCounts_ = built_.counts();
  builtResult_ = result;
}

SoundSlot SoundDocument::commitBuilt(bool withFormat) {
  currentChanging(&built_);
  // The built slot keeps its format but not its bytes. builtResult_ still names the committed
  // result until the caller runs discardBuilt.
  SoundSlot next = std::exchange(built_, SoundSlot(built_.format()));
  // The bytes move over unconverted; only the counts and the duration are worked out again for the
  // current format.
  if (!withFormat) next = std::move(next).inFormat(current_.format());
  return std::exchange(current_, std::move(next));
}

void SoundDocument::startNewSound() {
  currentChanging();
  current_ = SoundSlot(NewSoundFormat);
  discardBuilt();
}

void SoundDocument::emptyCurrent() {
  currentChanging();
  // An empty block, not an absent one: hasBytes() is true here, while after startNewSound it is
  // false.
  current_ = SoundSlot(current_.format(), ByteBlock());
}

SoundSlot copyOfSound(const SoundSlot& sound) {
  ByteBlock bytes;
  if (sound.bytes()) {
    reserveForWriting(bytes, sound.bytes()->size());
    bytes.assign(sound.bytes()->begin(), sound.bytes()->end());
  }
  return SoundSlot(sound.format(), std::move(bytes));
}

std::int64_t fullScaleSamples(const SoundSlot& sound) {
  const std::uint8_t* at = sound.data();
  const std::int32_t n = sound.sampleCount();
  // One comparison a sample, of the lowest and the highest moved next to each other (as
  // -1 and 0, wrapped): a loop the compiler vectorises. No more than n, which an int holds.
  std::uint32_t count = 0;
  if (sound.format().nBlockAlign == 1) {
    for (std::int32_t i = 0; i < n; ++i) count += std::uint8_t(at[i] + 1) <= 1;
  } else if (sound.format().nBlockAlign == 2) {
    // 32767 + 32769 is 65536, which wraps to 0, and -32768 gives 1, so both count; -32767 gives 2
    // and does not.
    for (std::int32_t i = 0; i < n; ++i)
      count += std::uint16_t(readSigned16(at + 2 * std::size_t(i)) + 32769) <= 1;
  }
  return count;
}

}  // namespace marivel
