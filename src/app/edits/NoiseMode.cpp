// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The noise edit (H4): the selection blended with noise, the curve giving the noise's share.
#include "app/edits/EditMode.h"
#include "text/UiText.h"

namespace marivel {

namespace {

std::optional<SoundSlot> noise(const ModeContext& context, const SoundSlot& current,
                               const CurveEditInputs& inputs) {
  return noiseEdit(current, inputs, context.noise);
}

}  // namespace

extern constinit const EditMode noiseMode{
    .id = "H4",
    .button = {.caption = MARIVEL_TEXT("雑音"),
               .createdAfter = "SBHensyu",
               .left = 152,
               .top = 16,
               .width = 49,
               .height = 17,
               .tabOrder = 9},
    .helpTopic = 12,
    .top = "100%",
    .middle = " 50%",
    .bottom = "  0%",
    .volumeBar = false,
    .mixingPanel = false,
    .undoName = MARIVEL_TEXT("雑音の適用"),
    .build = noise,
};

}  // namespace marivel
