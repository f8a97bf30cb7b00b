// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "audioio/Resampler.h"
#include "audioio/SoundExport.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"

namespace marivel {
namespace {

using testing::readSoundFile;
using testing::TempDir;

// A program sound: a tone with its full range at both ends, 8 or 16 bits.
struct ProgramSound {
  WaveFormat format;
  std::vector<std::uint8_t> bytes;
  std::int32_t count;
  // Each sample as the 32-bit full-scale value a lossless file reads back.
  std::vector<std::int32_t> fullScale;
};

ProgramSound programSound(std::uint32_t rate, int bits, std::int32_t count) {
  const std::uint16_t block = std::uint16_t(bits / 8);
  ProgramSound sound{{1, 1, rate, rate * block, block, std::uint16_t(bits), 0}, {}, count, {}};
  for (std::int32_t i = 0; i < count; ++i) {
    const double level = i == 0 ? -1.0 : i == 1 ? 32767.0 / 32768 : 0.8 * std::sin(i * 0.05);
    if (bits == 8) {
      const int value = std::clamp(int(std::lround(level * 128)), -128, 127);
      sound.bytes.push_back(std::uint8_t(value + 128));
      sound.fullScale.push_back(value * (1 << 24));
    } else {
      const int value = std::clamp(int(std::lround(level * 32768)), -32768, 32767);
      sound.bytes.push_back(std::uint8_t(value & 0xFF));
      sound.bytes.push_back(std::uint8_t((value >> 8) & 0xFF));
      sound.fullScale.push_back(value * (1 << 16));
    }
  }
  return sound;
}

TEST(SoundExport, NamesRoundTrip) {
  for (ExportFormat format : {ExportFormat::Wav, ExportFormat::Flac, ExportFormat::Ogg,
                              ExportFormat::Opus, ExportFormat::Mp3}) {
    EXPECT_EQ(exportFormatNamed(exportFormatName(format)), format);
  }
  EXPECT_EQ(exportFormatNamed("aiff"), std::nullopt);
}

TEST(SoundExport, ThisBuildWritesTheCommonFormats) {
  const std::vector<ExportFormat> formats = writableExportFormats();
  for (ExportFormat format : {ExportFormat::Wav, ExportFormat::Flac, ExportFormat::Ogg}) {
    EXPECT_NE(std::find(formats.begin(), formats.end(), format), formats.end())
        << exportFormatName(format);
  }
}

// Every writable format reads back with the sound's length at the rate written; the
// lossless ones with the very samples.
TEST(SoundExport, EachFormatReadsBackWithItsLength) {
  struct Case {
    ExportSettings settings;
    bool lossless;
    int fileBits;  // lossless: the bits the file keeps
  };
  const Case cases[] = {
      {{ExportFormat::Wav, 16, 0, 5}, true, 16},
      {{ExportFormat::Wav, 24, 0, 5}, true, 24},
      {{ExportFormat::Wav, 16, 48000, 5}, false, 16},
      {{ExportFormat::Wav, 24, 44100, 5}, false, 24},
      {{ExportFormat::Flac, 16, 0, 5}, true, 16},
      {{ExportFormat::Ogg, 16, 0, 0}, false, 0},
      {{ExportFormat::Ogg, 16, 0, 10}, false, 0},
      {{ExportFormat::Opus, 16, 0, 5}, false, 0},
      {{ExportFormat::Mp3, 16, 0, 5}, false, 0},
  };
  const std::vector<ExportFormat> writable = writableExportFormats();
  TempDir dir;
  for (const auto& [rate, bits] : {std::pair{22050u, 16}, std::pair{11025u, 8}}) {
    const ProgramSound sound = programSound(rate, bits, std::int32_t(rate / 2 + 1));
    for (const Case& c : cases) {
      if (std::find(writable.begin(), writable.end(), c.settings.format) == writable.end())
        continue;
      const std::string path = dir.file("out." + std::string(exportFormatName(c.settings.format)));
      SCOPED_TRACE(path + " " + std::to_string(c.settings.bits) + " " +
                   std::to_string(c.settings.rate) + " from " + std::to_string(bits));
      ASSERT_TRUE(
          exportSound(path, sound.format, sound.bytes.data(), sound.count, c.settings).ok());
      const testing::ReadBack back = readSoundFile(path);
      ASSERT_TRUE(back.ok);
      const std::uint32_t written = exportRate(c.settings, rate);
      EXPECT_EQ(back.info.samplerate, int(written));
      EXPECT_EQ(back.info.channels, 1);
      EXPECT_EQ(back.samples.size(), resampledLength(std::size_t(sound.count), rate, written));
      if (c.lossless) {
        EXPECT_EQ(back.samples, sound.fullScale);
      }
      EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::owner_read,
                std::filesystem::perms::owner_read);
    }
  }
}

TEST(SoundExport, AFailedExportSaysWhyAndLeavesNothing) {
  TempDir dir;
  const ProgramSound sound = programSound(11025, 8, 100);
  const ExportSettings flac{ExportFormat::Flac};
  // No such directory; and a target that is a directory, which stays as it was.
  const std::string missing = dir.file("absent/out.flac");
  const ExportResult absent =
      exportSound(missing, sound.format, sound.bytes.data(), sound.count, flac);
  EXPECT_FALSE(absent.file.ok);
  EXPECT_EQ(absent.file.errorNumber, ENOENT);
  const std::string folder = dir.file("folder.flac");
  std::filesystem::create_directory(folder);
  const ExportResult onFolder =
      exportSound(folder, sound.format, sound.bytes.data(), sound.count, flac);
  EXPECT_FALSE(onFolder.ok());
  EXPECT_EQ(onFolder.file.path, folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.dir())) ++files;
  EXPECT_EQ(files, 1u);  // the folder alone: no temporary file left behind

  // A width the program has no encoding for is refused, not written as noise.
  const std::vector<std::uint8_t> wide(300);
  const std::string target = dir.file("wide.flac");
  const ExportResult refused =
      exportSound(target, {1, 1, 11025, 33075, 3, 24, 0}, wide.data(), 100, flac);
  EXPECT_NE(refused.encoderReason, "");
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace marivel
