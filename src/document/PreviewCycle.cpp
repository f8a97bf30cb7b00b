// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/PreviewCycle.h"

#include <algorithm>
#include <new>

#include "wavefile/FileReplace.h"
#include "wavefile/FreshBlock.h"
#include "wavefile/ScratchFile.h"
#include "wavefile/WaveWriter.h"

namespace marivel {

PreviewCycle::PreviewCycle(Playback& playback, std::size_t spareBytes)
    : playback_(playback), spareBytes_(spareBytes), document_([this] { playback_.stop(); }) {}

PreviewCycle::~PreviewCycle() = default;

const std::string& PreviewCycle::scratchPath() const {
  static const std::string none;
  return scratch_ ? scratch_->path() : none;
}

void PreviewCycle::takeScratchFile(const std::string& programDir) {
  scratch_ = std::make_unique<ScratchFile>(programDir);
}

PreviewOutcome PreviewCycle::build(BuiltResult result, const Build& build) {
  document_.discardBuilt();
  if (result != BuiltResult::PlayCopy) clipped_ = 0;
  try {
    SoundSlot made = build();
    // PLAY's copy changes nothing, and leaves the count of the edit before it.
    if (result != BuiltResult::PlayCopy)
      clipped_ =
          std::max<std::int64_t>(0, fullScaleSamples(made) - fullScaleSamples(document_.current()));
    document_.setBuilt(BuiltResult::None, std::move(made));
    // A build that leaves the program no room to go on is one that had no memory.
    if (spareBytes_ > 0 && !addressSpaceFor(spareBytes_)) throw std::bad_alloc();
    writeScratch(document_.built());
  } catch (const std::bad_alloc&) {
    document_.discardBuilt();
    return PreviewOutcome::OutOfMemory;
  }
  document_.setBuiltResult(result);
  return PreviewOutcome::Done;
}

PreviewOutcome PreviewCycle::test(BuiltResult result, const Build& make) {
  playback_.stop();
  if (document_.builtResult() != result) {
    if (const PreviewOutcome built = build(result, make); built != PreviewOutcome::Done)
      return built;
  }
  if (!scratchWritten_) {
    // Nothing counts as built: the next Test or PLAY builds and writes again.
    document_.discardBuilt();
    return PreviewOutcome::ScratchUnwritable;
  }
  playback_.play(scratchPath());
  return PreviewOutcome::Done;
}

PreviewOutcome PreviewCycle::apply(BuiltResult result, const Build& make, bool withFormat,
                                   std::string undoName) {
  if (document_.builtResult() != result) {
    PreviewOutcome built = build(result, make);
    while (built == PreviewOutcome::OutOfMemory && history_.dropOldest()) {
      ++stepsDroppedForMemory_;
      built = build(result, make);
    }
    if (built != PreviewOutcome::Done) return built;
  }
  // The replaced sound goes to the history as it is, without a copy: nothing can run out of
  // memory half-way through the Apply.
  SoundSlot before = document_.commitBuilt(withFormat);
  document_.discardBuilt();
  document_.setSaved(false);
  switch (history_.recordApply(std::move(before), std::move(undoName))) {
    case UndoRecord::Recorded:
      break;
    case UndoRecord::TooLarge:
      return PreviewOutcome::UndoTooLarge;
    case UndoRecord::NoMemory:
      return PreviewOutcome::UndoNoMemory;
  }
  return PreviewOutcome::Done;
}

PreviewOutcome PreviewCycle::undo() { return stepHistory(&EditHistory::undo); }

PreviewOutcome PreviewCycle::redo() { return stepHistory(&EditHistory::redo); }

PreviewOutcome PreviewCycle::stepHistory(bool (EditHistory::*step)(SoundSlot&)) {
  // The same road as an Apply with the format: the sound changes, the built one is
  // discarded, the document unsaved.
  try {
    if (!document_.exchangeCurrent([&](SoundSlot& current) { return (history_.*step)(current); }))
      return PreviewOutcome::Nothing;
  } catch (const std::bad_alloc&) {
    return PreviewOutcome::OutOfMemory;
  }
  document_.discardBuilt();
  document_.setSaved(false);
  clipped_ = 0;
  return PreviewOutcome::Done;
}

void PreviewCycle::openHeld() {
  clipped_ = 0;
  document_.commitBuilt(true);
  document_.discardBuilt();
  document_.setSaved(true);
  // Undo never reaches back into another file.
  history_.clear();
}

FileResult PreviewCycle::writeScratch(const SoundSlot& sound) {
  scratchFailure_ = scratch_->write(sound.format(), sound.data(), std::uint32_t(sound.byteCount()));
  scratchWritten_ = scratchFailure_.ok;
  return scratchFailure_;
}

FileResult PreviewCycle::saveCurrentTo(const std::string& target) {
  const SoundSlot& sound = document_.current();
  // The scratch file holds the saved sound too, ready to play; the save itself writes the
  // document's own bytes, never a file another program may be rewriting.
  document_.setBuiltResult(writeScratch(sound).ok ? BuiltResult::PlayCopy : BuiltResult::None);
  return replaceFile(target, [&sound](ByteSink& sink) {
    return writeWave(sink, sound.format(), sound.data(), std::uint32_t(sound.byteCount()));
  });
}

}  // namespace marivel
