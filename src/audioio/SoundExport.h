// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audioio/ExportFormats.h"
#include "wavefile/FileResult.h"
#include "wavefile/WaveFormat.h"

namespace marivel {

// The formats this build of the audio library can write, in the order above.
std::vector<ExportFormat> writableExportFormats();

// The rate a sound of rate is written at: Opus knows 48000 only; a WAV may ask for another.
std::uint32_t exportRate(const ExportSettings& settings, std::uint32_t rate);

enum class ExportStatus {
  Exported,
  UnsupportedSamples,  // samples neither 8 nor 16 bits wide: this program has no encoding for them
  EncoderFailed,       // the audio library could not make the file; libraryText may say why
  ConversionFailed,    // the resampler failed
  OutOfMemory,
  LibraryMissing,  // library names the audio library that cannot be loaded
  WriteFailed,     // file says which step failed, on which file, and the system's error
};

// What an export did, as data: the app words it.
struct ExportResult {
  ExportStatus status = ExportStatus::Exported;
  FileResult file;          // WriteFailed
  std::string library;      // LibraryMissing: its file name
  std::string libraryText;  // EncoderFailed: the audio library's own words (English), or empty

  bool ok() const { return status == ExportStatus::Exported; }
};

// What an exported file says of itself where its format has room: the program that made it
// and the sound's title, each left out when empty.
struct ExportTags {
  std::string software;
  std::string title;
};

// Writes a mono PCM sound of this program (8-bit unsigned or 16-bit signed samples) to path
// in the settings' format, resampled where the rate differs, with the tags. The file is made
// whole in memory and then replaced as a save replaces a file, so a failure leaves the old one
// as it was.
ExportResult exportSound(const std::string& path, const WaveFormat& format,
                         const std::uint8_t* bytes, std::int32_t sampleCount,
                         const ExportSettings& settings, const ExportTags& tags = {});

}  // namespace marivel
