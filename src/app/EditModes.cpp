// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/EditModes.h"

#include <algorithm>
#include <filesystem>
#include <span>

#include "app/DocumentCommands.h"
#include "app/edits/EditMode.h"
#include "operations/NoiseGenerator.h"
#include "text/UiText.h"

namespace marivel {

// Turns the checked radio button into an edit. The button's place in modeButtons_ picks the mode
// at the same place in editModeList(), and that mode's build makes a new sound from the current
// one and the curve's inputs. Showing a mode sets the labels, the volume bar and the mixing panel
// and discards the built sound; a moved volume bar and a restarted noise generator discard it too,
// so that nothing made from older choices is used again. The file to mix is kept as a path and
// handed to the mode at each build.
EditModes::EditModes(ControlTable& controls, PreviewCycle& preview, DocumentCommands& documents)
    : volumeBar_(controls["SB1"]),
      volumeLabel_(controls["Label10"]),
      mixPanel_(controls["Panel3"]),
      topLabel_(controls["Label1"]),
      middleLabel_(controls["Label2"]),
      bottomLabel_(controls["Label3"]),
      preview_(preview),
      documents_(documents),
      noise_(std::make_unique<NoiseGenerator>()) {
  for (const EditMode* mode : editModeList()) modeButtons_.push_back(&controls[mode->id]);
}

// Defined here, where NoiseGenerator is a complete type; the unique_ptr in the class could not
// delete it otherwise.
EditModes::~EditModes() = default;

void EditModes::showCheckedMode() {
  if (const EditMode* mode = checkedMode()) show(*mode);
}

void EditModes::show(const EditMode& mode) {
  volumeBar_.visible = mode.volumeBar;
  volumeLabel_.visible = mode.volumeBar;
  mixPanel_.visible = mode.mixingPanel;
  topLabel_.caption = uiText(mode.top);
  middleLabel_.caption = uiText(mode.middle);
  bottomLabel_.caption = uiText(mode.bottom);
  preview_.discardBuilt();
}

void EditModes::resetForNewSound() {
  // The registry must hold at least one mode, as front() is taken from both lists here.
  for (Control* button : modeButtons_) button->checked = button == modeButtons_.front();
  show(*editModeList().front());
  mixFile_.clear();
  mixPanel_.caption.clear();
}

void EditModes::volumeChanged() {
  volumeLabel_.caption = std::to_string(volumeBar_.position) + "%";
  preview_.discardBuilt();
}

void EditModes::chooseMixFile() {
  const std::optional<std::string> chosen =
      documents_.chooseFileToRead(uiString("ミキシングするファイル"));
  if (!chosen) return;
  std::optional<SoundSlot> sound = documents_.readMixableSound(*chosen);
  if (!sound) return;
  // The sound waits in the built slot, where nothing reads it, as an opened file would.
  preview_.holdBuilt(std::move(*sound));
  mixFile_ = *chosen;
  mixPanel_.caption = std::filesystem::path(mixFile_).filename().string();
}

void EditModes::checkMode(std::string_view id) {
  // An id that no mode has clears every button; the labels then stay as they were and
  // checkedMode() gives null.
  for (Control* button : modeButtons_) button->checked = button->name == id;
  showCheckedMode();
}

void EditModes::restartNoise(std::uint64_t seed) {
  *noise_ = NoiseGenerator(seed);
  preview_.discardBuilt();
}

const EditMode* EditModes::checkedMode() const {
  const auto checked = std::find_if(modeButtons_.begin(), modeButtons_.end(),
                                    [](const Control* button) { return button->checked; });
  if (checked == modeButtons_.end()) return nullptr;
  return editModeList()[std::size_t(checked - modeButtons_.begin())];
}

ShapeSpan EditModes::shapeSpan(CurveShape shape) const {
  const EditMode* mode = checkedMode();
  if (mode == nullptr) return {};
  return shapeFalls(shape) ? mode->fallingShapes : mode->risingShapes;
}

std::string EditModes::undoName() const {
  const EditMode* mode = checkedMode();
  return std::string(mode != nullptr ? mode->undoName : MARIVEL_TEXT("波形編集の適用"));
}

SoundSlot EditModes::build(const SoundSlot& current, const CurveEditInputs& inputs) {
  const EditMode* mode = checkedMode();
  std::optional<SoundSlot> result;
  if (mode != nullptr)
    result = mode->build({volumeBar_.position, *noise_, documents_, mixFile_}, current, inputs);
  // With no mode checked, or one that gives nothing, the caller still gets a whole sound, so that
  // Test and Apply need no special case.
  return result ? std::move(*result) : copyOfSound(current);
}

}  // namespace marivel
