// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The deletion (H5): the selected samples taken out; the curve plays no part.
#include "app/edits/EditMode.h"
#include "text/UiText.h"

namespace marivel {

namespace {

std::optional<SoundSlot> deletion(const ModeContext&, const SoundSlot& current,
                                  const CurveEditInputs& inputs) {
  return deleteEdit(current, inputs.selStart, inputs.selEnd);
}

}  // namespace

extern constinit const EditMode deletionMode{
    .id = "H5",
    .button = {.caption = MARIVEL_TEXT("削除"),
               .createdAfter = "H4",
               .left = 200,
               .top = 16,
               .width = 49,
               .height = 17,
               .tabOrder = 10},
    .helpTopic = 14,
    .top = "",
    .middle = MARIVEL_TEXT("削除"),
    .bottom = "",
    .volumeBar = false,
    .mixingPanel = false,
    .undoName = MARIVEL_TEXT("削除の適用"),
    .build = deletion,
};

}  // namespace marivel
