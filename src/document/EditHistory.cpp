// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/EditHistory.h"

#include "document/SoundDocument.h"

namespace marivel {

namespace {

std::size_t sizeOf(const SoundSlot& sound) { return sound.bytes ? sound.bytes->size() : 0; }

}  // namespace

void EditHistory::recordApply(const SoundSlot& before) {
  for (const SoundSlot& s : redo_) bytes_ -= sizeOf(s);
  redo_.clear();
  push(undo_, copyOfSound(before));
}

std::optional<SoundSlot> EditHistory::undo(SoundSlot current) {
  std::optional<SoundSlot> previous = take(undo_);
  if (previous) push(redo_, std::move(current));
  return previous;
}

std::optional<SoundSlot> EditHistory::redo(SoundSlot current) {
  std::optional<SoundSlot> next = take(redo_);
  if (next) push(undo_, std::move(current));
  return next;
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void EditHistory::push(std::deque<SoundSlot>& side, SoundSlot sound) {
  bytes_ += sizeOf(sound);
  side.push_back(std::move(sound));
  trim();
}

std::optional<SoundSlot> EditHistory::take(std::deque<SoundSlot>& side) {
  if (side.empty()) return std::nullopt;
  std::optional<SoundSlot> sound(std::in_place);
  std::swap(*sound, side.back());
  side.pop_back();
  bytes_ -= sizeOf(*sound);
  return sound;
}

void EditHistory::trim() {
  // The oldest undo step goes first; the redo side only holds what undo gave back.
  while ((undo_.size() + redo_.size() > maxSteps_ || bytes_ > maxBytes_) && !undo_.empty()) {
    bytes_ -= sizeOf(undo_.front());
    undo_.pop_front();
  }
  while ((redo_.size() > maxSteps_ || bytes_ > maxBytes_) && !redo_.empty()) {
    bytes_ -= sizeOf(redo_.front());
    redo_.pop_front();
  }
}

}  // namespace marivel
