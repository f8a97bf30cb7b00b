// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The volume edit (H2): the selection scaled by the curve, 0% to 198%.
#include "app/edits/EditMode.h"
#include "text/UiText.h"

namespace marivel {

namespace {

std::optional<SoundSlot> volume(const ModeContext&, const SoundSlot& current,
                                const CurveEditInputs& inputs) {
  return volumeEdit(current, inputs);
}

}  // namespace

extern constinit const EditMode volumeMode{
    .id = "H2",
    .button = {.caption = MARIVEL_TEXT("音量"),
               .createdAfter = "H1",
               .left = 56,
               .top = 16,
               .width = 41,
               .height = 17,
               .tabOrder = 4},
    .helpTopic = 10,
    .top = "200%",
    .middle = "100%",
    .bottom = "  0%",
    .volumeBar = false,
    .mixingPanel = false,
    .undoName = MARIVEL_TEXT("音量の適用"),
    .build = volume,
    // Up to 100% at most, on the middle line: a shape by itself never makes a sample clip.
    .risingShapes = {0, 50},
    .fallingShapes = {0, 50},
};

}  // namespace marivel
