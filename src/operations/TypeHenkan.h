// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "wavefile/WaveFormat.h"

namespace marivel {

// One sample of a sound in another rate and sample width, by linear interpolation between
// the two neighbouring source samples: the target sample with 0-based number targetIndex,
// 0..255 for a target block align of 1, -32768..32767 for 2, and 0 for any other. The
// source is only read, and never outside its sampleCount samples.
std::int32_t TypeHenkan(const WaveFormat& source, const std::uint8_t* samples,
                        std::int32_t sampleCount, const WaveFormat& target,
                        std::int32_t targetIndex);

}  // namespace marivel
