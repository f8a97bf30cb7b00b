// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <functional>
#include <string>

#include "document/SoundSlot.h"

namespace marivel {

// The two sound slots and the preview cycle's bookkeeping.
class SoundDocument {
 public:
  // stopPlayback is called by every discard.
  explicit SoundDocument(std::function<void()> stopPlayback);

  SoundSlot CurrentSound;  // the document
  SoundSlot WorkSound;     // the candidate result of an operation
  ScratchState scratchState = ScratchState::ssNone;
  bool Saved = true;

  // Throws away whatever was built: stops playback, frees the work bytes, ssNone, and the
  // work format becomes a copy of the current one.
  void Dmem();

  // Makes the work sound the current sound: the byte blocks are exchanged, the counts and
  // duration taken over, and with withFormat the format too.
  void CommitWorkSound(bool withFormat);

 private:
  std::function<void()> stopPlayback_;
};

// A copy of a sound: new bytes with the same content, counts, duration and format.
SoundSlot copyOfSound(const SoundSlot& sound);

// The length change: a sound of position × 0.1 seconds at the current rate, holding the
// start of the current sound and silence after it.
SoundSlot LongHenkanWave(const SoundSlot& current, int lengthPosition);

// The text of Label9 for a position of the length scroll bar: "0.1秒", "1秒", "2.5秒".
std::string lengthText(int lengthPosition);

}  // namespace marivel
