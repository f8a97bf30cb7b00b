// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "document/SoundSlot.h"

namespace marivel {

// The document's sound, the sound an operation has built from it, and whether the document
// is saved.
class SoundDocument {
 public:
  // stopPlayback is called by every discard.
  explicit SoundDocument(std::function<void()> stopPlayback);

  const SoundSlot& current() const { return current_; }
  const SoundSlot& built() const { return built_; }
  // The counts of the sound last built or held there: a discard frees the built bytes but
  // leaves these, as scripts see them in the printed state.
  const SoundCounts& builtCounts() const { return builtCounts_; }
  BuiltResult builtResult() const { return builtResult_; }
  bool saved() const { return saved_; }
  void setSaved(bool saved) { saved_ = saved; }

  // Throws away whatever was built: stops playback, frees the built bytes, nothing is
  // built, and the built format becomes a copy of the current one.
  void discardBuilt();
  // An operation's result, or a sound read from a file that waits to be taken over.
  void setBuilt(BuiltResult result, SoundSlot sound);
  void holdBuilt(SoundSlot sound) {
    built_ = std::move(sound);
    builtCounts_ = built_.counts();
  }
  void setBuiltResult(BuiltResult result) { builtResult_ = result; }
  // Makes the built bytes the current sound's, in the built format with withFormat, else in
  // the current one (which a build of the same format shares); returns the replaced sound.
  SoundSlot commitBuilt(bool withFormat);
  // The current sound of a new document: no bytes, the new format, nothing built.
  void startNewSound();
  // An empty block of the current format: the sound the first length change starts from.
  void emptyCurrent();
  // The sound goes when the window closes.
  void freeCurrent() {
    currentChanging();
    current_ = SoundSlot(current_.format());
  }
  // Lets step change the current sound in place (an undo step exchanged with it); its
  // result is passed on.
  bool exchangeCurrent(const std::function<bool(SoundSlot&)>& step) {
    currentChanging();
    return step(current_);
  }
  // Called before each change of the current sound, for whoever keeps something made from
  // it, with the sound it becomes where that is known (or null).
  void onCurrentChanging(std::function<void(const SoundSlot* next)> call) {
    currentChanging_ = std::move(call);
  }

 private:
  void currentChanging(const SoundSlot* next = nullptr) {
    if (currentChanging_) currentChanging_(next);
  }

  std::function<void()> stopPlayback_;
  std::function<void(const SoundSlot*)> currentChanging_;
  SoundSlot current_;
  SoundSlot built_;
  SoundCounts builtCounts_;
  BuiltResult builtResult_ = BuiltResult::None;
  bool saved_ = true;
};

// A copy of a sound: new bytes with the same content, counts, duration and format.
SoundSlot copyOfSound(const SoundSlot& sound);

// The samples of an 8- or 16-bit sound at full scale: the bytes 0 and 255, or -32768 and
// 32767. None for other widths.
std::int64_t fullScaleSamples(const SoundSlot& sound);

}  // namespace marivel
