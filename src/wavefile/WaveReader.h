// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wavefile/WaveFormat.h"

namespace marivel {

// Where the reader takes its bytes from. Every content is untrusted.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The number of bytes the source holds.
  virtual std::uint64_t size() const = 0;
  // Copies size bytes from offset into out; false when they are not all there.
  virtual bool readAt(std::uint64_t offset, void* out, std::size_t size) = 0;
};

// Which of the reader's outcomes applies; each refusal has its own message for the user.
enum class WaveReadStatus {
  Loaded,
  NotWave,            // no "RIFF" ... "WAVE" header
  UnsupportedFormat,  // not mono PCM, or no format chunk before the samples
  OpenFailed,         // cannot be opened or read, ends early, block align or rate 0
};

struct WaveReadResult {
  WaveReadStatus status = WaveReadStatus::OpenFailed;
  // True once a mono PCM format chunk was accepted: the point where the caller discards the
  // work sound, also when the read fails after it.
  bool formatAccepted = false;
  // Loaded only: the format as in the file (cbSize 0), the first bytes of the samples (at
  // most ten seconds by the declared nAvgBytesPerSec), the whole samples among them and
  // their duration in seconds.
  WaveFormat format;
  std::vector<std::uint8_t> bytes;
  std::int32_t sampleCount = 0;
  float duration = 0.0f;

  std::int32_t byteCount() const { return std::int32_t(bytes.size()); }
};

// Reads a RIFF WAVE file of mono PCM. The chunks after "WAVE" are walked by their ids and
// sizes (odd sizes are followed by a pad byte): chunks other than "fmt " and "data" are
// skipped, the first "fmt " gives the format and the first "data" after it the samples.
// Throws std::bad_alloc when there is no memory for the samples.
WaveReadResult readWave(ByteSource& source);
WaveReadResult readWave(const std::uint8_t* data, std::size_t size);
// The same from a file; never reads or allocates more than the file holds.
WaveReadResult readWaveFile(const std::string& path);

}  // namespace marivel
