// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wavefile/FileResult.h"
#include "wavefile/WaveFormat.h"

namespace marivel {

enum class ExportFormat { Wav, Flac, Ogg, Opus, Mp3 };

// How a sound is written. Each format reads only its own fields.
struct ExportSettings {
  ExportFormat format = ExportFormat::Wav;
  int bits = 16;           // Wav: 16 or 24
  std::uint32_t rate = 0;  // Wav: 0 keeps the sound's rate, or 44100 or 48000
  int quality = 5;         // Ogg, Opus, Mp3: 0 (smallest file) to 10 (best sound)
};

// The short name ("wav", "flac", "ogg", "opus", "mp3"), also the file name extension.
std::string_view exportFormatName(ExportFormat format);
std::optional<ExportFormat> exportFormatNamed(std::string_view name);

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
