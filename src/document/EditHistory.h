// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "document/SoundSlot.h"

namespace marivel {

// The current sounds before each Apply, for undo and redo, each with the name of the Apply
// that replaced it ("長さの適用", ...). Bounded in steps and in bytes; the oldest steps go
// first.
class EditHistory {
 public:
  static constexpr std::size_t DefaultMaxSteps = 64;
  static constexpr std::size_t DefaultMaxBytes = std::size_t(256) << 20;

  explicit EditHistory(std::size_t maxSteps = DefaultMaxSteps,
                       std::size_t maxBytes = DefaultMaxBytes)
      : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

  // Before an Apply named name: the sound it replaces. Clears the redo side.
  void recordApply(const SoundSlot& before, std::string name);
  // The sound to go back to, with current kept for redo; none when there is nothing.
  std::optional<SoundSlot> undo(SoundSlot current);
  std::optional<SoundSlot> redo(SoundSlot current);
  void clear();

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
  void push(std::deque<Step>& side, Step step);
  std::optional<Step> take(std::deque<Step>& side);
  void trim();

  std::deque<Step> undo_;
  std::deque<Step> redo_;
  std::size_t maxSteps_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
};

}  // namespace marivel
