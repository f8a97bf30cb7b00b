// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <vector>

#include "document/SoundSlot.h"

namespace marivel {

// What became of the undo step of an Apply.
enum class UndoRecord {
  Recorded,
  TooLarge,  // the sound alone is beyond the bound in bytes: the history is emptied
  NoMemory,  // no memory to keep it: the history is emptied
};

// The current sounds before each Apply, for undo and redo. Bounded in steps and in bytes;
// the oldest steps go first. Steps are moved in and out, never copied.
class EditHistory {
 public:
  static constexpr std::size_t DefaultMaxSteps = 64;
  static constexpr std::size_t DefaultMaxBytes = std::size_t(256) << 20;

  explicit EditHistory(std::size_t maxSteps = DefaultMaxSteps,
                       std::size_t maxBytes = DefaultMaxBytes)
      : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

  // After an Apply: the sound it replaced. Clears the redo side. A step that cannot be kept
  // empties the history, so that Undo never skips over it to an older sound.
  UndoRecord recordApply(SoundSlot before);
  // Exchanges current with the sound to go back to (undo) or forward to (redo), keeping
  // current on the other side; false, and nothing changed, when there is none. Throws
  // std::bad_alloc with nothing changed.
  bool undo(SoundSlot& current);
  bool redo(SoundSlot& current);
  void clear();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }
  std::size_t heldBytes() const { return bytes_; }

 private:
  bool exchange(std::vector<SoundSlot>& from, std::vector<SoundSlot>& to, SoundSlot& current);
  void trim();

  // The newest step last.
  std::vector<SoundSlot> undo_;
  std::vector<SoundSlot> redo_;
  std::size_t maxSteps_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
};

}  // namespace marivel
