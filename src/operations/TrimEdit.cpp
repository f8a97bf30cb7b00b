// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/EditPass.h"
#include "operations/RangeEdits.h"

namespace marivel {

// Keeps only the selected blocks, in the same format; when pass::selects says no, the result is
// copyOfSound(current).
SoundSlot trimEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  if (!pass::selects(current, selStart, selEnd)) return copyOfSound(current);
  const std::size_t align = current.format().nBlockAlign;
  // Positions are 1-based with both ends included: 3 to 5 skips two blocks and copies three.
  const std::uint8_t* first = current.data() + std::size_t(selStart - 1) * align;
  ByteBlock out(first, first + std::size_t(selEnd - selStart + 1) * align);
  return SoundSlot(current.format(), std::move(out));
}

}  // namespace marivel
