// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>

namespace marivel {

// The program's two sample encodings: 8-bit unsigned (0..255, silence at 128) and 16-bit
// signed little-endian. Every reader and writer of sample bytes goes through these.

// A signed 16-bit little-endian sample.
inline std::int16_t readSigned16(const std::uint8_t* at) {
  return std::int16_t(std::uint16_t(at[0] | (at[1] << 8)));
}

// The low 16 bits of value as a little-endian sample.
inline void writeSigned16(std::uint8_t* at, std::int32_t value) {
  const auto word = std::uint16_t(value);
  at[0] = std::uint8_t(word & 0xFF);
  at[1] = std::uint8_t(word >> 8);
}

// A sample of block align 1 (0..255) or 2 (-32768..32767).
inline std::int32_t readSample(const std::uint8_t* at, std::size_t align) {
  return align == 1 ? at[0] : readSigned16(at);
}

// The low byte (align 1) or the low 16 bits (align 2) of sample.
inline void writeSample(std::uint8_t* at, std::size_t align, std::int32_t sample) {
  if (align == 1)
    at[0] = std::uint8_t(sample & 0xFF);
  else
    writeSigned16(at, sample);
}

}  // namespace marivel
