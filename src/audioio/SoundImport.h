// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wavefile/ReadOnlyFile.h"
#include "wavefile/WaveFormat.h"

namespace marivel {

// An imported sound keeps at most this many seconds of its source.
inline constexpr std::uint32_t ImportSecondsLimit = 10;

// How the source stored its samples.
enum class SourceEncoding { IntegerPcm, FloatingPoint, Compressed };

// A sound read from any audio file, made fit for this program: mono, 11025/22050/44100 Hz,
// 8 bits (for an 8-bit source) or 16 bits, at most ImportSecondsLimit seconds. The source
// fields say what it was, so that a caller can tell the user what changed.
struct ImportedSound {
  WaveFormat format;                // mono PCM as this program keeps it
  std::vector<std::uint8_t> bytes;  // 8-bit unsigned or 16-bit signed little-endian samples
  std::int32_t sampleCount = 0;
  float duration = 0.0f;  // seconds

  int sourceChannels = 1;
  std::uint32_t sourceRate = 0;
  SourceEncoding sourceEncoding = SourceEncoding::IntegerPcm;
  int sourceBits = 0;               // IntegerPcm and FloatingPoint only
  bool cut = false;                 // the source was longer than the limit
  std::int64_t clippedSamples = 0;  // samples beyond the range of the bits, clamped
};

enum class ImportStatus {
  Imported,
  CannotOpen,           // file says why: the system's error, or no regular file
  UnknownFormat,        // no format the audio library knows
  Malformed,            // a known format whose contents are wrong
  UnsupportedEncoding,  // a known format, samples in an encoding the library cannot decode
  ReadFailed,           // the system failed while the file was read
  NoSamples,            // not a single sample at the program's rate: no frame, or too few
  OutOfMemory,
  LibraryMissing,    // library names the audio library that cannot be loaded
  ConversionFailed,  // the resampler failed
};

struct ImportResult {
  ImportStatus status = ImportStatus::CannotOpen;
  ReadFailure file;     // CannotOpen
  std::string library;  // LibraryMissing: its file name
  ImportedSound sound;
};

// The rate an import gives a source rate: the nearest of 11025, 22050 and 44100 at or above
// it, 44100 for anything above.
std::uint32_t importRateFor(std::uint32_t sourceRate);

// Reads an audio file of any format the audio library knows, also a streamed WAV whose
// data size is a placeholder (the samples present are taken): the channels are mixed to
// their mean, resampled to importRateFor() and rounded to nearest. The source is read a
// block at a time and resampled as it comes, so that whatever rate it claims, no more than
// the kept samples are held; nothing past the limit and what the filter needs is read.
ImportResult importSoundFile(const std::string& path);

}  // namespace marivel
