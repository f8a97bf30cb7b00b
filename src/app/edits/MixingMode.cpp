// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The mixing edit (H6): the file the mixing panel chose added from the selection's start, the
// curve giving its share.
#include "app/DocumentCommands.h"
#include "app/edits/EditMode.h"
#include "text/UiText.h"

namespace marivel {

namespace {

std::optional<SoundSlot> mixing(const ModeContext& context, const SoundSlot& current,
                                const CurveEditInputs& inputs) {
  // The mixing file is read anew at every build, so a changed file is mixed as it is now.
  // Without a usable file there is nothing to mix; the reader has said why. A file that
  // only Import reads is mixed as the mono PCM sound Import makes of it, converted to the
  // current format like any mixing file.
  if (context.mixFile.empty()) return std::nullopt;
  const std::optional<SoundSlot> mixed = context.documents.readMixableSound(context.mixFile);
  if (!mixed) return std::nullopt;
  return mixEdit(current, inputs, *mixed);
}

}  // namespace

extern constinit const EditMode mixingMode{
    .id = "H6",
    .button = {.caption = MARIVEL_TEXT("ﾐｷｼﾝｸﾞ"),
               .createdAfter = "H5",
               .left = 248,
               .top = 16,
               .width = 57,
               .height = 17,
               .tabOrder = 11},
    .helpTopic = 13,
    .top = "100%",
    .middle = " 50%",
    .bottom = "  0%",
    .volumeBar = false,
    .mixingPanel = true,
    .undoName = MARIVEL_TEXT("ミキシングの適用"),
    .build = mixing,
};

}  // namespace marivel
