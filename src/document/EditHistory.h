// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "document/SoundSlot.h"

namespace marivel {

// The current sounds before each Apply, for undo and redo. Bounded in steps and in bytes;
// the oldest steps go first.
class EditHistory {
 public:
  static constexpr std::size_t DefaultMaxSteps = 64;
  static constexpr std::size_t DefaultMaxBytes = std::size_t(256) << 20;

  explicit EditHistory(std::size_t maxSteps = DefaultMaxSteps,
                       std::size_t maxBytes = DefaultMaxBytes)
      : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

  // Before an Apply: the sound it replaces. Clears the redo side.
  void recordApply(const SoundSlot& before);
  // The sound to go back to, with current kept for redo; none when there is nothing.
  std::optional<SoundSlot> undo(SoundSlot current);
  std::optional<SoundSlot> redo(SoundSlot current);
  void clear();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }
  std::size_t heldBytes() const { return bytes_; }

 private:
  void push(std::deque<SoundSlot>& side, SoundSlot sound);
  std::optional<SoundSlot> take(std::deque<SoundSlot>& side);
  void trim();

  std::deque<SoundSlot> undo_;
  std::deque<SoundSlot> redo_;
  std::size_t maxSteps_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
};

}  // namespace marivel
