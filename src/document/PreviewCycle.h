// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/EditHistory.h"
#include "document/SoundDocument.h"
#include "wavefile/FileResult.h"

namespace marivel {

class ScratchFile;

// Playback as the preview cycle needs it; the desktop or a script provides it.
class Playback {
 public:
  virtual ~Playback() = default;
  // Asynchronous playback of a WAV file: the file is read whole at the start, a new start
  // replaces a playing sound, and a file that cannot be played gives the beep.
  virtual void play(const std::string& path) = 0;
  virtual void stop() = 0;
};

// How a Test, an Apply, an Undo or a Redo ended; the caller tells the user about the rest.
enum class PreviewOutcome {
  Done,
  Nothing,            // Undo or Redo with no step to take
  OutOfMemory,        // nothing was built or changed
  ScratchUnwritable,  // built, but the scratch file does not hold it: nothing to play
  UndoTooLarge,       // applied, but the sound is beyond the history's bound: no undo
  UndoNoMemory,       // applied, but no memory for its undo step
};

// Test, Apply and the discard of what was built, over the document, the scratch file that
// holds the built sound for playback, and the undo history of the applies.
class PreviewCycle {
 public:
  // Builds a result from the current sound; throws std::bad_alloc when it cannot be held.
  using Build = std::function<SoundSlot()>;

  // spareBytes: the address space a build must leave free for the program to go on after it.
  explicit PreviewCycle(Playback& playback, std::size_t spareBytes = 0);
  ~PreviewCycle();

  const SoundDocument& document() const { return document_; }
  const SoundSlot& current() const { return document_.current(); }
  const EditHistory& history() const { return history_; }
  // The scratch file of this program (empty before start-up).
  const std::string& scratchPath() const;
  // Why the scratch file does not hold the built sound.
  const FileResult& scratchFailure() const { return scratchFailure_; }
  // Takes this program's scratch file in the program directory (ending with a separator).
  void takeScratchFile(const std::string& programDir);

  // Stops playback, builds unless result is built already, and plays the scratch file. A
  // build after which less than the spare bytes could be had counts as one without memory.
  PreviewOutcome test(BuiltResult result, const Build& build);
  // Builds unless result is built already, then the built sound becomes the current one
  // (with its format when withFormat); the replaced one goes to the history as it is, under
  // undoName, and the document is unsaved. When memory is short for the build, the oldest
  // steps of the history are dropped one by one to make room before the Apply is refused.
  PreviewOutcome apply(BuiltResult result, const Build& build, bool withFormat,
                       std::string undoName);
  // A change of an input makes what was built stale. Counted, so that a caller can tell
  // whether an action changed an input.
  void discardBuilt() {
    ++inputChanges_;
    document_.discardBuilt();
  }
  std::uint64_t inputChanges() const { return inputChanges_; }
  // The history's steps that Applies have dropped for want of memory, in the whole run.
  std::uint64_t stepsDroppedForMemory() const { return stepsDroppedForMemory_; }
  // The samples that the last Test or Apply (not PLAY) clipped: how many more of the built
  // sound than of the sound it was built from are at full scale. 0 again after an undo, a
  // redo, a new or an opened sound.
  std::int64_t clippedSamples() const { return clipped_; }
  // The current sound and a step of the history change places.
  PreviewOutcome undo();
  PreviewOutcome redo();

  // A new document: no sound, nothing built, no history; its first sound comes from an
  // Apply of the length to emptyCurrent().
  void startNewSound() {
    clipped_ = 0;
    document_.startNewSound();
  }
  void emptyCurrent() { document_.emptyCurrent(); }
  void freeCurrent() { document_.freeCurrent(); }
  void clearHistory() { history_.clear(); }
  void setSaved(bool saved) { document_.setSaved(saved); }
  // A sound read from a file waits in the built slot until openHeld() takes it over as
  // the document's sound: with its format, nothing built, saved, and no undo back into
  // another file.
  void holdBuilt(SoundSlot sound) { document_.holdBuilt(std::move(sound)); }
  void openHeld();

  // Called before each change of the current sound (SoundDocument::onCurrentChanging).
  void onCurrentChanging(std::function<void(const SoundSlot* next)> call) {
    document_.onCurrentChanging(std::move(call));
  }

  // Writes the current sound to target (and to the scratch file, ready to play).
  FileResult saveCurrentTo(const std::string& target);

 private:
  PreviewOutcome build(BuiltResult result, const Build& build);
  PreviewOutcome stepHistory(bool (EditHistory::*step)(SoundSlot&));
  FileResult writeScratch(const SoundSlot& sound);

  Playback& playback_;
  std::size_t spareBytes_;
  SoundDocument document_;
  EditHistory history_;
  std::unique_ptr<ScratchFile> scratch_;
  // False while the scratch file does not hold the sound that was last built.
  bool scratchWritten_ = false;
  FileResult scratchFailure_;
  std::uint64_t inputChanges_ = 0;
  std::uint64_t stepsDroppedForMemory_ = 0;
  std::int64_t clipped_ = 0;
};

}  // namespace marivel
