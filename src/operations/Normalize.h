// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "document/SoundSlot.h"

namespace marivel {

// The levels a normalisation takes, in tenths of a decibel below full scale.
inline constexpr int NormalizeTenthsLowest = -600;
inline constexpr int NormalizeTenthsDefault = -10;

// The peak a normalisation to tenths / 10 dBFS (NormalizeTenthsLowest..0) aims at, for a
// full scale of full (127 or 32767): full x 10^(tenths / 200) rounded to the nearest.
std::int32_t normalizedPeak(std::int32_t full, int tenths);

// The selected samples selStart..selEnd (1-based, inclusive) scaled so that their largest
// magnitude P (16-bit s, or 8-bit s - 128) becomes the peak T = normalizedPeak: each becomes
// s x T / P rounded to the nearest, halves away from zero, in whole numbers. A silent
// selection, a selection that names no sample and samples of other widths are left as they
// are.
SoundSlot normalizeEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd,
                        int tenths);

}  // namespace marivel
