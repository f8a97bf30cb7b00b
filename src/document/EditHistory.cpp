// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/EditHistory.h"

#include "document/SoundDocument.h"

namespace marivel {

namespace {

std::size_t sizeOf(const SoundSlot& sound) { return sound.bytes ? sound.bytes->size() : 0; }

}  // namespace

void EditHistory::recordApply(const SoundSlot& before, std::string name) {
  for (const Step& s : redo_) bytes_ -= sizeOf(s.sound);
  redo_.clear();
  push(undo_, {copyOfSound(before), std::move(name)});
}

// A step taken from one side goes to the other with current, under the same name: undoing
// "長さの適用" makes it the one to redo.
std::optional<SoundSlot> EditHistory::undo(SoundSlot current) {
  std::optional<Step> previous = take(undo_);
  if (!previous) return std::nullopt;
  push(redo_, {std::move(current), std::move(previous->name)});
  return std::move(previous->sound);
}

std::optional<SoundSlot> EditHistory::redo(SoundSlot current) {
  std::optional<Step> next = take(redo_);
  if (!next) return std::nullopt;
  push(undo_, {std::move(current), std::move(next->name)});
  return std::move(next->sound);
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void EditHistory::push(std::deque<Step>& side, Step step) {
  bytes_ += sizeOf(step.sound);
  side.push_back(std::move(step));
  trim();
}

std::optional<EditHistory::Step> EditHistory::take(std::deque<Step>& side) {
  if (side.empty()) return std::nullopt;
  std::optional<Step> step(std::in_place);
  std::swap(*step, side.back());
  side.pop_back();
  bytes_ -= sizeOf(step->sound);
  return step;
}

void EditHistory::trim() {
  // The oldest undo step goes first; the redo side only holds what undo gave back.
  while ((undo_.size() + redo_.size() > maxSteps_ || bytes_ > maxBytes_) && !undo_.empty()) {
    bytes_ -= sizeOf(undo_.front().sound);
    undo_.pop_front();
  }
  while ((redo_.size() > maxSteps_ || bytes_ > maxBytes_) && !redo_.empty()) {
    bytes_ -= sizeOf(redo_.front().sound);
    redo_.pop_front();
  }
}

}  // namespace marivel
