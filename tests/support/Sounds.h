// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <utility>

#include "document/SoundSlot.h"

namespace marivel::testing {

// A sound of format holding bytes: whole samples of its block align, no duration.
inline SoundSlot soundOf(const WaveFormat& format, ByteBlock bytes) {
  SoundSlot s;
  s.format = format;
  s.byteCount = std::int32_t(bytes.size());
  s.sampleCount = format.nBlockAlign != 0 ? s.byteCount / format.nBlockAlign : 0;
  s.bytes = std::move(bytes);
  return s;
}

// An 8-bit sound of count samples, all value.
inline SoundSlot soundOf(std::size_t count, std::uint8_t value) {
  return soundOf(NewSoundFormat, ByteBlock(count, value));
}

}  // namespace marivel::testing
