// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "document/SoundSlot.h"

namespace marivel::testing {

// An 8-bit sound of count samples, all value.
inline SoundSlot soundOf(std::size_t count, std::uint8_t value) {
  return SoundSlot(NewSoundFormat, ByteBlock(count, value));
}

}  // namespace marivel::testing
