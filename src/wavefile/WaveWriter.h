// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wavefile/ByteSink.h"
#include "wavefile/FileResult.h"
#include "wavefile/WaveFormat.h"

namespace marivel {

// Size in bytes of the file written for byteCount sample bytes: 44, the samples, and a pad
// byte after an odd count.
constexpr std::uint64_t waveFileSize(std::uint32_t byteCount) {
  return 44u + std::uint64_t(byteCount) + (byteCount & 1u);
}

// Writes the one RIFF WAVE layout of this program: RIFF, WAVE, a 16-byte fmt chunk with the
// first six fields of the format as given, the data chunk, a pad byte 0 after an odd count.
// Returns false as soon as a write fails.
bool writeWave(ByteSink& sink, const WaveFormat& format, const std::uint8_t* bytes,
               std::uint32_t byteCount);

// The same layout in memory.
std::vector<std::uint8_t> encodeWave(const WaveFormat& format, const std::uint8_t* bytes,
                                     std::uint32_t byteCount);

// Creates or truncates path and writes the file there.
FileResult writeWaveFile(const std::string& path, const WaveFormat& format,
                         const std::uint8_t* bytes, std::uint32_t byteCount);

}  // namespace marivel
