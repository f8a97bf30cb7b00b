// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/EditHistory.h"

#include <new>
#include <utility>

namespace marivel {

namespace {

std::size_t sizeOf(const SoundSlot& sound) { return std::size_t(sound.byteCount()); }

}  // namespace

UndoRecord EditHistory::recordApply(SoundSlot before, std::string name) {
  for (const Step& s : redo_) bytes_ -= sizeOf(s.sound);
  redo_.clear();
  if (sizeOf(before) > maxBytes_) {
    clear();
    return UndoRecord::TooLarge;
  }
  try {
    undo_.push_back({std::move(before), std::move(name)});
  } catch (const std::bad_alloc&) {
    clear();
    return UndoRecord::NoMemory;
  }
  bytes_ += sizeOf(undo_.back().sound);
  trim();
  return UndoRecord::Recorded;
}

bool EditHistory::undo(SoundSlot& current) { return exchange(undo_, redo_, current); }

bool EditHistory::redo(SoundSlot& current) { return exchange(redo_, undo_, current); }

// The step goes to the other side with current under the same name: undoing "長さの適用"
// makes it the one to redo.
bool EditHistory::exchange(std::vector<Step>& from, std::vector<Step>& to, SoundSlot& current) {
  if (from.empty()) return false;
  // The only allocations, made before anything changes.
  to.reserve(to.size() + 1);
  std::string name = from.back().name;
  bytes_ = bytes_ - sizeOf(from.back().sound) + sizeOf(current);
  to.push_back({std::exchange(current, std::move(from.back().sound)), std::move(name)});
  from.pop_back();
  trim();
  return true;
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

bool EditHistory::dropOldest() {
  std::vector<Step>& side = redo_.empty() ? undo_ : redo_;
  if (side.empty()) return false;
  bytes_ -= sizeOf(side.front().sound);
  side.erase(side.begin());
  return true;
}

void EditHistory::trim() {
  // The oldest undo step goes first; the redo side only holds what undo gave back.
  while ((undo_.size() + redo_.size() > maxSteps_ || bytes_ > maxBytes_) && !undo_.empty()) {
    bytes_ -= sizeOf(undo_.front().sound);
    undo_.erase(undo_.begin());
  }
  while ((redo_.size() > maxSteps_ || bytes_ > maxBytes_) && !redo_.empty()) {
    bytes_ -= sizeOf(redo_.front().sound);
    redo_.erase(redo_.begin());
  }
}

}  // namespace marivel
