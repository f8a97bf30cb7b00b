// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Controls.h"
#include "document/PreviewCycle.h"
#include "operations/CurveEdits.h"

namespace marivel {

class DocumentCommands;
class NoiseGenerator;

// The six edits the curve drives (H1 .. H6), the volume of the waveform edit and the file
// that the mixing edit adds.
class EditModes {
 public:
  EditModes(ControlTable& controls, PreviewCycle& preview, DocumentCommands& documents);
  ~EditModes();

  const std::string& mixFile() const { return mixFile_; }

  // Shows the mode of radio button id: its labels beside the edit window, the volume bar
  // or the mixing panel. A change of mode makes what was built stale.
  void selectMode(std::string_view id);
  // A new document: the waveform edit, no mixing file.
  void resetForNewSound();
  void volumeChanged();
  // The open dialog for the file to mix; a refused or cancelled choice keeps the old one.
  void chooseMixFile();
  // The checked mode's edit of current. A mode that builds nothing (no usable mixing file)
  // leaves the sound as it is.
  SoundSlot build(const SoundSlot& current, const CurveEditInputs& inputs);
  // The name of the checked mode's Apply in the undo history ("音量の適用", ...).
  std::string undoName() const;

 private:
  struct Mode;
  static const std::array<Mode, 6> modes;
  const Mode* checkedMode() const;  // none while no mode is checked

  std::optional<SoundSlot> waveform(const SoundSlot& current, const CurveEditInputs& inputs);
  std::optional<SoundSlot> volume(const SoundSlot& current, const CurveEditInputs& inputs);
  std::optional<SoundSlot> pitch(const SoundSlot& current, const CurveEditInputs& inputs);
  std::optional<SoundSlot> noise(const SoundSlot& current, const CurveEditInputs& inputs);
  std::optional<SoundSlot> deletion(const SoundSlot& current, const CurveEditInputs& inputs);
  std::optional<SoundSlot> mixing(const SoundSlot& current, const CurveEditInputs& inputs);

  ControlTable& controls_;
  PreviewCycle& preview_;
  DocumentCommands& documents_;
  std::unique_ptr<NoiseGenerator> noise_;
  std::string mixFile_;
};

}  // namespace marivel
