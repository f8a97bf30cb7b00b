// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include "audioio/CodecLibraries.h"
#include "audioio/Resampler.h"
#include "audioio/SoundExport.h"
#include "audioio/SoundImport.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

// This program links the build of the audio library that looks for libsndfile and libsoxr
// under names no system has: everything that needs them fails, and says which is missing.

namespace marivel {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

constexpr const char* sndfileFile = "libmarivel-absent-sndfile.so.1";
constexpr const char* soxrFile = "libmarivel-absent-soxr.so.0";

TEST(WithoutCodecs, ImportFailsNamingTheLibrary) {
  TempDir dir;
  const WaveFormat format{1, 1, 11025, 11025, 1, 8, 0};
  const std::vector<std::uint8_t> samples(100, 0x80);
  ASSERT_TRUE(writeWaveFile(dir.file("in.wav"), format, samples.data(), 100).ok);
  for (int attempt = 0; attempt < 2; ++attempt) {  // the second one from what the first found
    const ImportResult result = importSoundFile(dir.file("in.wav"));
    EXPECT_EQ(result.status, ImportStatus::LibraryMissing);
    EXPECT_EQ(result.library, sndfileFile);
  }
}

TEST(WithoutCodecs, ExportOffersNoFormatAndFailsNamingTheLibrary) {
  EXPECT_TRUE(writableExportFormats().empty());
  TempDir dir;
  const WaveFormat format{1, 1, 44100, 88200, 2, 16, 0};
  const std::vector<std::uint8_t> bytes(2000, 0x10);
  struct Case {
    ExportFormat format;
    std::uint32_t rate;  // 0 keeps the sound's
    const char* named;
  };
  const Case cases[] = {
      {ExportFormat::Wav, 0, sndfileFile},  {ExportFormat::Flac, 0, sndfileFile},
      {ExportFormat::Ogg, 0, sndfileFile},  {ExportFormat::Mp3, 0, sndfileFile},
      {ExportFormat::Opus, 0, soxrFile},  // Opus is made at 48000 Hz: resampled first
      {ExportFormat::Wav, 48000, soxrFile},
  };
  const std::vector<std::uint8_t> old{'o', 'l', 'd'};
  for (const Case& c : cases) {
    const std::string path = dir.file("out." + std::string(exportFormatName(c.format)));
    writeFile(path, old);
    ExportSettings settings;
    settings.format = c.format;
    settings.rate = c.rate;
    const ExportResult result = exportSound(path, format, bytes.data(), 1000, settings);
    EXPECT_EQ(result.status, ExportStatus::LibraryMissing) << path;
    EXPECT_EQ(result.library, c.named) << path;
    EXPECT_EQ(readFile(path), old) << path;
  }
}

TEST(WithoutCodecs, ResamplingThrowsNamingTheLibraryButEqualRatesStillCopy) {
  const std::vector<double> samples{0.25, -0.5, 0.125, 0.0};
  try {
    resample(samples, 11025, 44100);
    ADD_FAILURE() << "resampled without the library";
  } catch (const LibraryUnavailable& e) {
    EXPECT_EQ(e.file(), soxrFile);
  }
  EXPECT_EQ(resample(samples, 22050, 22050), samples);
}

}  // namespace
}  // namespace marivel
