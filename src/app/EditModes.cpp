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

EditModes::EditModes(ControlTable& controls, PreviewCycle& preview, DocumentCommands& documents)
    : controls_(controls),
      preview_(preview),
      documents_(documents),
      noise_(std::make_unique<NoiseGenerator>()) {}

EditModes::~EditModes() = default;

void EditModes::showCheckedMode() {
  if (const EditMode* mode = checkedMode()) show(*mode);
}

void EditModes::show(const EditMode& mode) {
  controls_["SB1"].visible = mode.volumeBar;
  controls_["Label10"].visible = mode.volumeBar;
  controls_["Panel3"].visible = mode.mixingPanel;
  controls_["Label1"].caption = uiText(mode.top);
  controls_["Label2"].caption = uiText(mode.middle);
  controls_["Label3"].caption = uiText(mode.bottom);
  preview_.discardBuilt();
}

void EditModes::resetForNewSound() {
  const std::span<const EditMode* const> modes = editModeList();
  for (const EditMode* mode : modes) controls_[mode->id].checked = mode == modes.front();
  show(*modes.front());
  mixFile_.clear();
  controls_["Panel3"].caption.clear();
}

void EditModes::volumeChanged() {
  controls_["Label10"].caption = std::to_string(controls_["SB1"].position) + "%";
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
  controls_["Panel3"].caption = std::filesystem::path(mixFile_).filename().string();
}

const EditMode* EditModes::checkedMode() const {
  const std::span<const EditMode* const> modes = editModeList();
  const auto checked = std::find_if(modes.begin(), modes.end(),
                                    [this](const EditMode* m) { return controls_[m->id].checked; });
  return checked != modes.end() ? *checked : nullptr;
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
    result = mode->build({controls_, *noise_, documents_, mixFile_}, current, inputs);
  return result ? std::move(*result) : copyOfSound(current);
}

}  // namespace marivel
