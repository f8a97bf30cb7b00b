// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

namespace marivel {

// The PCM format record. Copied as a whole; files carry its first six fields.
struct WaveFormat {
  std::uint16_t wFormatTag = 1;
  std::uint16_t nChannels = 1;
  std::uint32_t nSamplesPerSec = 11025;
  std::uint32_t nAvgBytesPerSec = 11025;
  std::uint16_t nBlockAlign = 1;  // bytes per sample: 1 unsigned 8-bit, 2 signed 16-bit LE
  std::uint16_t wBitsPerSample = 8;
  std::uint16_t cbSize = 0;  // never written to a file

  friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

// The format of a new sound: mono PCM, 11025 samples per second, 8 bits.
constexpr WaveFormat NewSoundFormat{1, 1, 11025, 11025, 1, 8, 0};

// The seconds that samples last at rate, divided in extended precision and stored as single;
// 0 when the rate is 0.
inline float durationOf(std::int64_t samples, std::uint32_t rate) {
  return rate != 0 ? float((long double)samples / rate) : 0.0f;
}

}  // namespace marivel
