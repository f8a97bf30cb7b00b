// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <cstdint>

#include "operations/EditPass.h"
#include "wavefile/FreshBlock.h"

namespace marivel {

using pass::selects;

SoundSlot deleteEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  if (!selects(current, selStart, selEnd)) return copyOfSound(current);
  const std::size_t align = current.format().nBlockAlign;
  const std::int64_t count = current.sampleCount();
  const std::uint8_t* source = current.data();
  const std::int64_t samples = (selStart - 1) + (count - selEnd);
  // Room for the whole result first: the part after the selection is not added by a move
  // of all before it.
  ByteBlock out;
  reserveForWriting(out, std::size_t(samples) * align);
  out.assign(source, source + std::size_t(selStart - 1) * align);
  out.insert(out.end(), source + std::size_t(selEnd) * align, source + count * align);
  if (samples == 0) {
    // Deleting everything leaves one silent sample; a width without silence gets zeros.
    out.assign(align, align == 1 ? 128 : 0);
  }
  return SoundSlot(current.format(), std::move(out));
}

}  // namespace marivel
