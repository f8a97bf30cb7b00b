// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <algorithm>
#include <limits>

#include "operations/EditPass.h"
#include "operations/RangeEdits.h"
#include "wavefile/FreshBlock.h"

namespace marivel {

SoundSlot insertSilenceEdit(const SoundSlot& current, std::int32_t selStart, int milliseconds) {
  const std::size_t align = current.format().nBlockAlign;
  const std::int64_t rate = current.format().nSamplesPerSec;
  const std::int64_t count = current.sampleCount();
  if (align == 0 || milliseconds <= 0) return copyOfSound(current);
  // As a sound's other operations: 10 seconds, and no more than a byte count can say.
  const std::int64_t limit = std::min<std::int64_t>(
      10 * rate, std::numeric_limits<std::int32_t>::max() / std::int64_t(align));
  const std::int64_t wanted = (std::int64_t(milliseconds) * rate + 500) / 1000;
  const std::int64_t added =
      std::clamp<std::int64_t>(wanted, 0, std::max<std::int64_t>(limit - count, 0));
  if (added == 0) return copyOfSound(current);
  const std::int64_t before = std::clamp<std::int64_t>(selStart - 1, 0, count);
  const std::uint8_t* source = current.data();
  ByteBlock out;
  reserveForWriting(out, std::size_t(count + added) * align);
  out.assign(source, source + before * std::int64_t(align));
  // 8-bit silence is 128; a width without silence gets zeros, as in the deletion.
  out.insert(out.end(), std::size_t(added) * align, align == 1 ? 128 : 0);
  out.insert(out.end(), source + before * std::int64_t(align),
             source + count * std::int64_t(align));
  return SoundSlot(current.format(), std::move(out));
}

}  // namespace marivel
