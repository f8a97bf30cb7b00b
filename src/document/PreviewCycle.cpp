// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/PreviewCycle.h"

#include <new>
#include <optional>

namespace marivel {

PreviewCycle::PreviewCycle(Playback& playback)
    : playback_(playback), document_([this] { playback_.stop(); }) {}

PreviewOutcome PreviewCycle::build(BuiltResult result, const Build& build) {
  document_.discardBuilt();
  try {
    document_.setBuilt(BuiltResult::None, build());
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
  if (!scratchWritten_) return PreviewOutcome::ScratchUnwritable;
  playback_.play(scratchPath_);
  return PreviewOutcome::Done;
}

PreviewOutcome PreviewCycle::apply(BuiltResult result, const Build& make, bool withFormat,
                                   std::string undoName) {
  if (document_.builtResult() != result) {
    if (const PreviewOutcome built = build(result, make); built != PreviewOutcome::Done)
      return built;
  }
  history_.recordApply(document_.current(), std::move(undoName));
  commitBuilt(withFormat);
  return PreviewOutcome::Done;
}

void PreviewCycle::commitBuilt(bool withFormat) {
  document_.commitBuilt(withFormat);
  document_.discardBuilt();
  document_.setSaved(false);
}

bool PreviewCycle::undo() { return restore(history_.undo(copyOfSound(document_.current()))); }

bool PreviewCycle::redo() { return restore(history_.redo(copyOfSound(document_.current()))); }

bool PreviewCycle::restore(std::optional<SoundSlot> sound) {
  if (!sound) return false;
  // The same road as an Apply with the format.
  document_.holdBuilt(std::move(*sound));
  commitBuilt(true);
  return true;
}

void PreviewCycle::openHeld() {
  document_.commitBuilt(true);
  document_.discardBuilt();
  document_.setSaved(true);
  history_.clear();
}

FileResult PreviewCycle::writeScratch(const SoundSlot& sound) {
  const FileResult written =
      writeWaveFile(scratchPath_, sound.format, sound.data(), sound.heldBytes());
  scratchWritten_ = written.ok;
  scratchError_ = written.error;
  return written;
}

FileResult PreviewCycle::saveCurrentTo(const std::string& target) {
  const FileResult written = writeScratch(document_.current());
  if (!written.ok) {
    // Nothing usable is in the scratch file: never copy an older sound to the target.
    document_.setBuiltResult(BuiltResult::None);
    return written;
  }
  document_.setBuiltResult(BuiltResult::PlayCopy);
  return replaceFileWithCopy(scratchPath_, target);
}

}  // namespace marivel
