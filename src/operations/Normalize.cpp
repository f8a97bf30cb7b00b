// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/Normalize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "operations/EditPass.h"

namespace marivel {

std::int32_t normalizedPeak(std::int32_t full, int tenths) {
  // No product of the full scales and 10^(t/200) over the tenths taken lies near a half (a
  // test searches them all), so the double power rounds as the exact one does.
  return std::int32_t(std::lround(full * std::pow(10.0, tenths / 200.0)));
}

SoundSlot normalizeEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd,
                        int tenths) {
  SoundSlot work = copyOfSound(current);
  const std::size_t align = current.format().nBlockAlign;
  if (!pass::perSample(align) || !pass::selects(current, selStart, selEnd)) return work;
  const std::int32_t centre = align == 1 ? 128 : 0;
  std::uint8_t* const first = work.writableData() + std::size_t(selStart - 1) * align;
  const std::size_t count = std::size_t(selEnd - selStart) + 1;
  std::int64_t peak = 0;
  for (std::size_t i = 0; i < count; ++i)
    peak = std::max<std::int64_t>(peak, std::abs(readSample(first + i * align, align) - centre));
  if (peak == 0) return work;
  const std::int64_t target = normalizedPeak(align == 1 ? 127 : 32767, tenths);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* at = first + i * align;
    const std::int64_t s = readSample(at, align) - centre;
    // |s| x T / P rounded, halves up; the sign put back. Below 2^32 in 64 bits.
    const std::int64_t magnitude = (2 * std::abs(s) * target + peak) / (2 * peak);
    writeSample(at, align, std::int32_t((s < 0 ? -magnitude : magnitude) + centre));
  }
  return work;
}

}  // namespace marivel
