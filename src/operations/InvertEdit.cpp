// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/RangeEdits.h"
#include "operations/RangePass.h"

namespace marivel {

// -sample, which only the lowest sample takes past the highest: the clamp brings it back.
SoundSlot invertEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  return range::changedSamples(current, selStart, selEnd,
                               [](std::int32_t sample, std::int32_t) { return -sample; });
}

}  // namespace marivel
