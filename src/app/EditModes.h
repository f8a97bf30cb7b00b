// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Controls.h"
#include "curve/CurvePresets.h"
#include "document/PreviewCycle.h"
#include "operations/CurveEdits.h"

namespace marivel {

class DocumentCommands;
class NoiseGenerator;
struct EditMode;

// The edits the curve drives, as the registry lists them (app/edits/), the volume of the
// waveform edit and the file that the mixing edit adds.
class EditModes {
 public:
  EditModes(ControlTable& controls, PreviewCycle& preview, DocumentCommands& documents);
  ~EditModes();

  const std::string& mixFile() const { return mixFile_; }

  // A mode's radio button was checked: its labels beside the edit window show, and the
  // volume bar or the mixing panel. A change of mode makes what was built stale.
  void showCheckedMode();
  // A new document: the first mode, no mixing file.
  void resetForNewSound();
  void volumeChanged();
  // The open dialog for the file to mix; a refused or cancelled choice keeps the old one.
  void chooseMixFile();
  // The checked mode's edit of current. A mode that builds nothing (no usable mixing file)
  // leaves the sound as it is.
  SoundSlot build(const SoundSlot& current, const CurveEditInputs& inputs);
  // Where a built-in shape runs in the checked mode (the full height with none checked).
  ShapeSpan shapeSpan(CurveShape shape) const;
  // The mode whose radio button is id becomes the checked one, as its click makes it.
  void checkMode(std::string_view id);
  // The noise mode's generator starts again at the state of seed.
  void restartNoise(std::uint64_t seed);
  // The name of the checked mode's Apply in the undo history ("音量の適用", ...).
  std::string undoName() const;

 private:
  void show(const EditMode& mode);
  const EditMode* checkedMode() const;  // none while no mode is checked

  // Each registry mode's radio button, in the registry's order.
  std::vector<Control*> modeButtons_;
  Control& volumeBar_;
  Control& volumeLabel_;
  Control& mixPanel_;
  Control& topLabel_;
  Control& middleLabel_;
  Control& bottomLabel_;
  PreviewCycle& preview_;
  DocumentCommands& documents_;
  std::unique_ptr<NoiseGenerator> noise_;
  std::string mixFile_;
};

}  // namespace marivel
