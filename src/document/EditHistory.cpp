// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/EditHistory.h"

#include <new>
#include <utility>

namespace marivel {

namespace {

std::size_t sizeOf(const SoundSlot& sound) { return sound.bytes ? sound.bytes->size() : 0; }

}  // namespace

UndoRecord EditHistory::recordApply(SoundSlot before) {
  for (const SoundSlot& s : redo_) bytes_ -= sizeOf(s);
  redo_.clear();
  if (sizeOf(before) > maxBytes_) {
    clear();
    return UndoRecord::TooLarge;
  }
  try {
    undo_.push_back(std::move(before));
  } catch (const std::bad_alloc&) {
    clear();
    return UndoRecord::NoMemory;
  }
  bytes_ += sizeOf(undo_.back());
  trim();
  return UndoRecord::Recorded;
}

bool EditHistory::undo(SoundSlot& current) { return exchange(undo_, redo_, current); }

bool EditHistory::redo(SoundSlot& current) { return exchange(redo_, undo_, current); }

bool EditHistory::exchange(std::vector<SoundSlot>& from, std::vector<SoundSlot>& to,
                           SoundSlot& current) {
  if (from.empty()) return false;
  // The only allocation, made before anything changes.
  to.reserve(to.size() + 1);
  bytes_ = bytes_ - sizeOf(from.back()) + sizeOf(current);
  to.push_back(std::exchange(current, std::move(from.back())));
  from.pop_back();
  trim();
  return true;
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void EditHistory::trim() {
  // The oldest undo step goes first; the redo side only holds what undo gave back.
  while ((undo_.size() + redo_.size() > maxSteps_ || bytes_ > maxBytes_) && !undo_.empty()) {
    bytes_ -= sizeOf(undo_.front());
    undo_.erase(undo_.begin());
  }
  while ((redo_.size() > maxSteps_ || bytes_ > maxBytes_) && !redo_.empty()) {
    bytes_ -= sizeOf(redo_.front());
    redo_.erase(redo_.begin());
  }
}

}  // namespace marivel
