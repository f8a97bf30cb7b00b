// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Curve-driven edits and mixing handlers of the main window.
#include <filesystem>
#include <new>
#include <optional>
#include <utility>

#include "app/TForm1.h"
#include "operations/CurveEdits.h"
#include "operations/NoiseGenerator.h"

namespace marivel {

namespace {

// What a mode shows: the volume bar with its label, the mixing-file panel, and the texts
// beside the top, the middle and the bottom of the edit window. A mode change makes any
// built result stale.
void showMode(TForm1& form, bool volumeBar, bool mixingPanel, const char* top, const char* middle,
              const char* bottom) {
  form.SB1.visible = volumeBar;
  form.Label10.visible = volumeBar;
  form.Panel3.visible = mixingPanel;
  form.Label1.caption = top;
  form.Label2.caption = middle;
  form.Label3.caption = bottom;
  form.Dmem();
}

}  // namespace

void TForm1::CreateWave() {
  Dmem();
  SESampKeisan();
  const SoundSlot& current = doc_.CurrentSound;
  const CurveEditInputs inputs{Curve, Period, SelStart, SelEnd};
  // The mixing file is read anew at every build, so a changed file is mixed as it is now.
  // Without a usable file there is nothing to mix; the reader has said why.
  const auto mixWithFile = [&]() -> std::optional<SoundSlot> {
    if (MixFileName.empty() || !hFileOpen(MixFileName)) return std::nullopt;
    const SoundSlot mixing = std::exchange(doc_.WorkSound, SoundSlot{});
    return mixEdit(current, inputs, mixing);
  };
  try {
    std::optional<SoundSlot> result;
    if (H1.checked)
      result = waveformEdit(current, inputs, SB1.position);
    else if (H2.checked)
      result = volumeEdit(current, inputs);
    else if (H3.checked)
      result = pitchEdit(current, inputs);
    else if (H4.checked)
      result = noiseEdit(current, inputs, *noise_);
    else if (H5.checked)
      result = deleteEdit(current, SelStart, SelEnd);
    else if (H6.checked)
      result = mixWithFile();
    // A mode that built nothing leaves the sound as it is, and Test plays it unchanged.
    finishBuild(ScratchState::ssWaveEdit, result ? std::move(*result) : copyOfSound(current));
  } catch (const std::bad_alloc&) {
    reportBuildFailure();
  }
}

void TForm1::H1Click() { showMode(*this, true, false, "", "", ""); }
void TForm1::H2Click() { showMode(*this, false, false, "200%", "100%", "  0%"); }
void TForm1::H3Click() { showMode(*this, false, false, "200%", "100%", " 50%"); }
void TForm1::H4Click() { showMode(*this, false, false, "100%", " 50%", "  0%"); }
void TForm1::H5Click() { showMode(*this, false, false, "", "削除", ""); }
void TForm1::H6Click() { showMode(*this, false, true, "100%", " 50%", "  0%"); }

void TForm1::SB1Change() {
  Label10.caption = std::to_string(SB1.position) + "%";
  Dmem();
}

void TForm1::Button4Click() { testOperation(ScratchState::ssWaveEdit, &TForm1::CreateWave); }

void TForm1::Button5Click() {
  applyOperation(ScratchState::ssWaveEdit, &TForm1::CreateWave, false);
}

void TForm1::Panel3Click() {
  // A refused or cancelled choice keeps the previous file.
  if (!FileOpen("ミキシングするファイル")) return;
  MixFileName = lastOpenPath();
  Panel3.caption = std::filesystem::path(MixFileName).filename().string();
}

}  // namespace marivel
