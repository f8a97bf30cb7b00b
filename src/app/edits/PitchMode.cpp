// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The pitch edit (H3): the selection resampled at the speed the curve sets.
#include "app/edits/EditMode.h"
#include "text/UiText.h"

namespace marivel {

namespace {

std::optional<SoundSlot> pitch(const ModeContext&, const SoundSlot& current,
                               const CurveEditInputs& inputs) {
  return pitchEdit(current, inputs);
}

}  // namespace

extern constinit const EditMode pitchMode{
    .id = "H3",
    .button = {.caption = MARIVEL_TEXT("高さ"),
               .createdAfter = "Panel3",
               .left = 104,
               .top = 16,
               .width = 49,
               .height = 17,
               .tabOrder = 5},
    .helpTopic = 11,
    .top = "200%",
    .middle = "100%",
    .bottom = " 50%",
    .volumeBar = false,
    .mixingPanel = false,
    .undoName = MARIVEL_TEXT("高さの適用"),
    .build = pitch,
    // From the original pitch on the middle line: up towards double, or down towards half.
    .risingShapes = {50, MaxPointValue},
    .fallingShapes = {0, 50},
};

}  // namespace marivel
