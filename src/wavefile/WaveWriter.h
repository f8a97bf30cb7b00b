// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wavefile/WaveFormat.h"

namespace marivel {

// Where the writer puts its bytes; write() returns false when not all bytes went out.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool write(const void* data, std::size_t size) = 0;
};

// The outcome of a file operation; error is a sentence for the user when ok is false.
struct FileResult {
  bool ok = true;
  std::string error;
};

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

// Puts what write produces at target: into a new temporary file beside it that is synced and
// renamed over it, so a failed write leaves the old target whole and no half-written file.
// write returns false when a write failed. Returns the empty text, or the system's reason.
std::string replaceFileByWriting(const std::string& target,
                                 const std::function<bool(ByteSink&)>& write);

// Replaces target with a copy of source: the copy goes to a temporary file beside the target
// and is renamed over it, so a failed copy leaves the old target whole.
FileResult replaceFileWithCopy(const std::string& source, const std::string& target);

}  // namespace marivel
