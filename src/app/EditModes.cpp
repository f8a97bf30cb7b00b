// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/EditModes.h"

#include <algorithm>
#include <filesystem>

#include "app/DocumentCommands.h"
#include "operations/NoiseGenerator.h"
#include "text/UiText.h"

namespace marivel {

struct EditModes::Mode {
  std::string_view id;
  // The texts beside the top, the middle and the bottom of the edit window.
  std::string_view top, middle, bottom;
  bool volumeBar;             // SB1 with its label
  bool mixingPanel;           // Panel3
  std::string_view undoName;  // what the edit menu calls its Apply
  std::optional<SoundSlot> (EditModes::*build)(const SoundSlot&, const CurveEditInputs&);
};

const std::array<EditModes::Mode, 6> EditModes::modes{{
    {"H1", "", "", "", true, false, MARIVEL_TEXT("波形の適用"), &EditModes::waveform},
    {"H2", "200%", "100%", "  0%", false, false, MARIVEL_TEXT("音量の適用"), &EditModes::volume},
    {"H3", "200%", "100%", " 50%", false, false, MARIVEL_TEXT("高さの適用"), &EditModes::pitch},
    {"H4", "100%", " 50%", "  0%", false, false, MARIVEL_TEXT("雑音の適用"), &EditModes::noise},
    {"H5", "", MARIVEL_TEXT("削除"), "", false, false, MARIVEL_TEXT("削除の適用"),
     &EditModes::deletion},
    {"H6", "100%", " 50%", "  0%", false, true, MARIVEL_TEXT("ミキシングの適用"),
     &EditModes::mixing},
}};

EditModes::EditModes(ControlTable& controls, PreviewCycle& preview, DocumentCommands& documents)
    : controls_(controls),
      preview_(preview),
      documents_(documents),
      noise_(std::make_unique<NoiseGenerator>()) {}

EditModes::~EditModes() = default;

void EditModes::selectMode(std::string_view id) {
  const auto mode =
      std::find_if(modes.begin(), modes.end(), [id](const Mode& m) { return m.id == id; });
  if (mode == modes.end()) return;
  controls_["SB1"].visible = mode->volumeBar;
  controls_["Label10"].visible = mode->volumeBar;
  controls_["Panel3"].visible = mode->mixingPanel;
  controls_["Label1"].caption = mode->top;
  controls_["Label2"].caption = uiText(mode->middle);
  controls_["Label3"].caption = mode->bottom;
  preview_.discardBuilt();
}

void EditModes::resetForNewSound() {
  for (const Mode& mode : modes) controls_[mode.id].checked = mode.id == modes.front().id;
  selectMode(modes.front().id);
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

const EditModes::Mode* EditModes::checkedMode() const {
  const auto checked = std::find_if(modes.begin(), modes.end(),
                                    [this](const Mode& m) { return controls_[m.id].checked; });
  return checked != modes.end() ? &*checked : nullptr;
}

std::string EditModes::undoName() const {
  const Mode* mode = checkedMode();
  return std::string(mode != nullptr ? mode->undoName : MARIVEL_TEXT("波形編集の適用"));
}

SoundSlot EditModes::build(const SoundSlot& current, const CurveEditInputs& inputs) {
  const Mode* mode = checkedMode();
  std::optional<SoundSlot> result;
  if (mode != nullptr) result = (this->*mode->build)(current, inputs);
  return result ? std::move(*result) : copyOfSound(current);
}

std::optional<SoundSlot> EditModes::waveform(const SoundSlot& current,
                                             const CurveEditInputs& inputs) {
  return waveformEdit(current, inputs, controls_["SB1"].position);
}

std::optional<SoundSlot> EditModes::volume(const SoundSlot& current,
                                           const CurveEditInputs& inputs) {
  return volumeEdit(current, inputs);
}

std::optional<SoundSlot> EditModes::pitch(const SoundSlot& current, const CurveEditInputs& inputs) {
  return pitchEdit(current, inputs);
}

std::optional<SoundSlot> EditModes::noise(const SoundSlot& current, const CurveEditInputs& inputs) {
  return noiseEdit(current, inputs, *noise_);
}

std::optional<SoundSlot> EditModes::deletion(const SoundSlot& current,
                                             const CurveEditInputs& inputs) {
  return deleteEdit(current, inputs.selStart, inputs.selEnd);
}

std::optional<SoundSlot> EditModes::mixing(const SoundSlot& current,
                                           const CurveEditInputs& inputs) {
  // The mixing file is read anew at every build, so a changed file is mixed as it is now.
  // Without a usable file there is nothing to mix; the reader has said why. A file that
  // only Import reads is mixed as the mono PCM sound Import makes of it, converted to the
  // current format like any mixing file.
  if (mixFile_.empty()) return std::nullopt;
  const std::optional<SoundSlot> mixed = documents_.readMixableSound(mixFile_);
  if (!mixed) return std::nullopt;
  return mixEdit(current, inputs, *mixed);
}

}  // namespace marivel
