// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/SoundDocument.h"

#include <utility>

#include "wavefile/FreshBlock.h"

namespace marivel {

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
  built_.bytes.reset();
  builtResult_ = BuiltResult::None;
  built_.format = current_.format;
}

void SoundDocument::setBuilt(BuiltResult result, SoundSlot sound) {
  built_ = std::move(sound);
  builtResult_ = result;
}

void SoundDocument::commitBuilt(bool withFormat) {
  currentChanging(&built_);
  std::swap(current_.bytes, built_.bytes);
  if (withFormat) current_.format = built_.format;
  current_.duration = built_.duration;
  current_.sampleCount = built_.sampleCount;
  current_.byteCount = built_.byteCount;
}

void SoundDocument::startNewSound() {
  currentChanging();
  current_.bytes.reset();
  discardBuilt();
  current_.format = NewSoundFormat;
  built_.format = current_.format;
}

void SoundDocument::emptyCurrent() {
  currentChanging();
  current_.bytes = ByteBlock();
  current_.duration = 0.0f;
  current_.sampleCount = 0;
  current_.byteCount = 0;
}

SoundSlot copyOfSound(const SoundSlot& sound) {
  SoundSlot copy;
  copy.format = sound.format;
  copy.sampleCount = sound.sampleCount;
  copy.byteCount = sound.byteCount;
  copy.duration = sound.duration;
  // Straight into the slot: a conditional between the block and an empty one would copy
  // the sound into a temporary first.
  ByteBlock& bytes = copy.bytes.emplace();
  if (sound.bytes) {
    reserveForWriting(bytes, sound.bytes->size());
    bytes.assign(sound.bytes->begin(), sound.bytes->end());
  }
  return copy;
}

}  // namespace marivel
