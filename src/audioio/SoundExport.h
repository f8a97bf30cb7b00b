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

// What an export did: the encoder's reason when it could not make the sound (also for samples
// of a width this program has no encoding for), else how writing the file went.
struct ExportResult {
  std::string encoderReason;
  FileResult file;

  bool ok() const { return encoderReason.empty() && file.ok; }
};

// Writes a mono PCM sound of this program (8-bit unsigned or 16-bit signed samples) to path
// in the settings' format, resampled where the rate differs. The file is made whole in memory
// and then replaced as a save replaces a file, so a failure leaves the old one as it was.
ExportResult exportSound(const std::string& path, const WaveFormat& format,
                         const std::uint8_t* bytes, std::int32_t sampleCount,
                         const ExportSettings& settings);

}  // namespace marivel
