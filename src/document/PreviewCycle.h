// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "document/EditHistory.h"
#include "document/SoundDocument.h"
#include "wavefile/WaveWriter.h"

namespace marivel {

// Playback as the preview cycle needs it; the desktop or a script provides it.
class Playback {
 public:
  virtual ~Playback() = default;
  // Asynchronous playback of a WAV file: the file is read whole at the start, a new start
  // replaces a playing sound, and a file that cannot be played gives the beep.
  virtual void play(const std::string& path) = 0;
  virtual void stop() = 0;
};

// How a Test or an Apply ended; the caller tells the user about a failure.
enum class PreviewOutcome {
  Done,
  OutOfMemory,        // nothing was built
  ScratchUnwritable,  // built, but the scratch file does not hold it: nothing to play
};

// Test, Apply and the discard of what was built, over the document, the scratch file that
// holds the built sound for playback, and the undo history of the applies.
class PreviewCycle {
 public:
  // Builds a result from the current sound; throws std::bad_alloc when it cannot be held.
  using Build = std::function<SoundSlot()>;

  explicit PreviewCycle(Playback& playback);

  const SoundDocument& document() const { return document_; }
  const SoundSlot& current() const { return document_.current(); }
  const EditHistory& history() const { return history_; }
  const std::string& scratchPath() const { return scratchPath_; }
  // Why the scratch file does not hold the built sound (empty when it does).
  const std::string& scratchError() const { return scratchError_; }
  void setScratchPath(std::string path) { scratchPath_ = std::move(path); }

  // Stops playback, builds unless result is built already, and plays the scratch file.
  PreviewOutcome test(BuiltResult result, const Build& build);
  // Builds unless result is built already, then the built sound becomes the current one
  // (with its format when withFormat), recorded for undo under undoName; the document is
  // unsaved.
  PreviewOutcome apply(BuiltResult result, const Build& build, bool withFormat,
                       std::string undoName);
  // A change of an input makes what was built stale. Counted, so that a caller can tell
  // whether an action changed an input.
  void discardBuilt() {
    ++inputChanges_;
    document_.discardBuilt();
  }
  std::uint64_t inputChanges() const { return inputChanges_; }
  // Undo and Redo: false when there is nothing to take back or bring again.
  bool undo();
  bool redo();

  // A new document: no sound, nothing built, no history; its first sound comes from an
  // Apply of the length to emptyCurrent().
  void startNewSound() { document_.startNewSound(); }
  void emptyCurrent() { document_.emptyCurrent(); }
  void freeCurrent() { document_.freeCurrent(); }
  void clearHistory() { history_.clear(); }
  void setSaved(bool saved) { document_.setSaved(saved); }
  // A sound read from a file waits in the built slot until openHeld() takes it over as
  // the document's sound: with its format, saved, and no undo back into another file.
  void holdBuilt(SoundSlot sound) { document_.holdBuilt(std::move(sound)); }
  void openHeld();

  // Writes the current sound to the scratch file and copies that over target.
  FileResult saveCurrentTo(const std::string& target);

 private:
  PreviewOutcome build(BuiltResult result, const Build& build);
  FileResult writeScratch(const SoundSlot& sound);
  void commitBuilt(bool withFormat);
  bool restore(std::optional<SoundSlot> sound);

  Playback& playback_;
  SoundDocument document_;
  EditHistory history_;
  std::string scratchPath_;
  // False while the scratch file does not hold the sound that was last built.
  bool scratchWritten_ = false;
  std::string scratchError_;
  std::uint64_t inputChanges_ = 0;
};

}  // namespace marivel
