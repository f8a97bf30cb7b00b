// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "document/SoundSlot.h"

namespace marivel {

// What became of the undo step of an Apply.
enum class UndoRecord {
  Recorded,
  TooLarge,  // the sound alone is beyond the bound in bytes: the history is emptied
  NoMemory,  // no memory to keep it: the history is emptied
};

// The current sounds before each Apply, for undo and redo, each with the name of the Apply
// that replaced it ("長さの適用", ...). Bounded in steps and in bytes; the oldest steps go
// first. Steps are moved in and out, never copied.
class EditHistory {
 public:
  static constexpr std::size_t DefaultMaxSteps = 64;
  static constexpr std::size_t DefaultMaxBytes = std::size_t(256) << 20;

  explicit EditHistory(std::size_t maxSteps = DefaultMaxSteps,
                       std::size_t maxBytes = DefaultMaxBytes)
      : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

  // After an Apply named name: the sound it replaced. Clears the redo side. A step that
  // cannot be kept empties the history, so that Undo never skips over it to an older sound.
  UndoRecord recordApply(SoundSlot before, std::string name);
  // Exchanges current with the sound to go back to (undo) or forward to (redo), keeping
  // current on the other side; false, and nothing changed, when there is none. Throws
  // std::bad_alloc with nothing changed.
  bool undo(SoundSlot& current);
  bool redo(SoundSlot& current);
  void clear();
  // Frees the step least likely to be wanted: the farthest redo step (an Apply clears them
  // anyway), else the oldest undo step. False when there is none.
  bool dropOldest();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }
  std::size_t heldBytes() const { return bytes_; }
  // The names of the Applies that undo and redo would take back or bring again; empty when
  // there is none.
  std::string undoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
  std::string redoName() const { return redo_.empty() ? std::string() : redo_.back().name; }

 private:
  struct Step {
    SoundSlot sound;
    std::string name;
  };
  bool exchange(std::vector<Step>& from, std::vector<Step>& to, SoundSlot& current);
  void trim();

  // The newest step last.
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  std::size_t maxSteps_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
};

}  // namespace marivel
