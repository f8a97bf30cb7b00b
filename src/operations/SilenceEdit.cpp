// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/RangeEdits.h"
#include "operations/RangePass.h"

namespace marivel {

// The edit is a constant callback: it ignores both arguments and answers 0 on every call that
// range::changedSamples makes.
SoundSlot silenceEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  return range::changedSamples(current, selStart, selEnd,
                               [](std::int32_t, std::int32_t) { return 0; });
}

}  // namespace marivel
