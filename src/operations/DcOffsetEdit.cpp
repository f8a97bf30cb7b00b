// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/RangeEdits.h"
#include "operations/RangePass.h"

namespace marivel {

namespace {

// The mean of the selected samples around silence, rounded half away from zero; the sum is
// exact in 64 bits.
std::int32_t roundedMean(const SoundSlot& sound, std::int32_t selStart, std::int32_t selEnd) {
  const std::size_t align = sound.format().nBlockAlign;
  const std::int32_t silence = align == 1 ? 128 : 0;
  const std::uint8_t* at = sound.data() + std::size_t(selStart - 1) * align;
  std::int64_t sum = 0;
  for (std::int32_t i = selStart; i <= selEnd; ++i, at += align)
    sum += readSample(at, align) - silence;
  const std::int64_t n = selEnd - selStart + 1;
  return std::int32_t((sum >= 0 ? 2 * sum + n : 2 * sum - n) / (2 * n));
}

}  // namespace

SoundSlot dcOffsetEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  if (!pass::perSample(current.format().nBlockAlign) || !pass::selects(current, selStart, selEnd))
    return copyOfSound(current);
  const std::int32_t mean = roundedMean(current, selStart, selEnd);
  return range::changedSamples(current, selStart, selEnd,
                               [mean](std::int32_t sample, std::int32_t) { return sample - mean; });
}

}  // namespace marivel
