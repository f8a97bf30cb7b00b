// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "document/SoundSlot.h"

namespace marivel {

// The current sound converted to targetRate samples per second (> 0) at 16 bits when
// sixteenBit, else 8 bits, keeping its duration: every sample by convertSample. The format tag,
// channels and cbSize stay those of the current format. Throws std::bad_alloc when the
// result cannot be held (its byte count beyond 32 bits, or no memory).
SoundSlot convertFormat(const SoundSlot& current, std::uint32_t targetRate, bool sixteenBit);

}  // namespace marivel
