// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The waveform edit (H1): the curve added to the selection as a waveform, at the volume of
// the bar beside the edit window.
#include "app/Controls.h"
#include "app/edits/EditMode.h"
#include "text/UiText.h"

namespace marivel {

namespace {

std::optional<SoundSlot> waveform(const ModeContext& context, const SoundSlot& current,
                                  const CurveEditInputs& inputs) {
  return waveformEdit(current, inputs, context.volumePercent);
}

}  // namespace

extern constinit const EditMode waveformMode{
    .id = "H1",
    .button = {.caption = MARIVEL_TEXT("波形"),
               .createdAfter = "Button6",
               .left = 8,
               .top = 16,
               .width = 49,
               .height = 17,
               .tabOrder = 3},
    .helpTopic = 9,
    .top = "",
    .middle = "",
    .bottom = "",
    .volumeBar = true,
    .mixingPanel = false,
    .undoName = MARIVEL_TEXT("波形の適用"),
    .build = waveform,
};

}  // namespace marivel
