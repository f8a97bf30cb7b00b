// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <algorithm>

#include "operations/EditPass.h"
#include "operations/RangeEdits.h"

namespace marivel {

SoundSlot reverseEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  SoundSlot work = copyOfSound(current);
  if (!pass::selects(current, selStart, selEnd)) return work;
  const std::size_t align = current.format().nBlockAlign;
  std::uint8_t* first = work.writableData() + std::size_t(selStart - 1) * align;
  std::uint8_t* last = work.writableData() + std::size_t(selEnd - 1) * align;
  // Whole blocks change places; the bytes within a block keep their order.
  for (; first < last; first += align, last -= align) std::swap_ranges(first, first + align, last);
  return work;
}

}  // namespace marivel
