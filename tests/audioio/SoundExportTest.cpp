// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "audioio/Resampler.h"
#include "audioio/SoundExport.h"
#include "support/ChildProcess.h"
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

// The tags read back as written where the format holds them. libsndfile adds its own name
// after the software; its MP3 tag is ID3 in Latin-1 with no field for the software.
TEST(SoundExport, TagsReadBackFromEachFormat) {
  struct Case {
    ExportFormat format;
    ExportTags tags;
    std::string software, title, comment;  // as read back: the software as it starts
  };
  const Case cases[] = {
      {ExportFormat::Wav, {"Marivel 9.8.7", "ドカン"}, "Marivel 9.8.7", "ドカン", ""},
      {ExportFormat::Wav, {}, "", "", ""},
      {ExportFormat::Flac, {"Marivel 9.8.7", "ドカン"}, "Marivel 9.8.7", "ドカン", ""},
      {ExportFormat::Ogg, {"Marivel 9.8.7", "ドカン"}, "Marivel 9.8.7", "ドカン", ""},
      {ExportFormat::Opus, {"Marivel 9.8.7", "ドカン"}, "Marivel 9.8.7", "ドカン", ""},
      {ExportFormat::Mp3, {"Marivel 9.8.7", "boom"}, "", "boom", "Marivel 9.8.7"},
      {ExportFormat::Mp3, {"Marivel 9.8.7", "ドカン"}, "", "", "Marivel 9.8.7"},
  };
  const std::vector<ExportFormat> writable = writableExportFormats();
  TempDir dir;
  const ProgramSound sound = programSound(22050, 16, 2205);
  for (const Case& c : cases) {
    if (std::find(writable.begin(), writable.end(), c.format) == writable.end()) continue;
    const std::string path = dir.file("tagged." + std::string(exportFormatName(c.format)));
    SCOPED_TRACE(path + " " + c.tags.title);
    ASSERT_TRUE(
        exportSound(path, sound.format, sound.bytes.data(), sound.count, {c.format}, c.tags).ok());
    const std::string software = testing::soundFileString(path, SF_STR_SOFTWARE);
    EXPECT_EQ(software.substr(0, c.software.size()), c.software);
    EXPECT_EQ(software.empty(), c.software.empty()) << software;
    EXPECT_EQ(testing::soundFileString(path, SF_STR_TITLE), c.title);
    EXPECT_EQ(testing::soundFileString(path, SF_STR_COMMENT), c.comment);
  }
}

// Each failure comes back as data, for the app to word: which, and on what file with which
// system error; the old file or folder stays and nothing is left beside it.
TEST(SoundExport, EachFailureComesBackAsDataAndLeavesNothing) {
  TempDir dir;
  const std::string folder = dir.file("folder.flac");
  std::filesystem::create_directory(folder);
  const ProgramSound sound = programSound(11025, 8, 100);
  const std::vector<std::uint8_t> wide(300);
  const WaveFormat wideFormat{1, 1, 11025, 33075, 3, 24, 0};
  // FLAC knows rates up to 655350 Hz only.
  const ProgramSound fast = programSound(700000, 16, 100);
  struct Case {
    std::string path;
    const ProgramSound* sound;  // none: the 24-bit samples
    ExportStatus status;
    FileResult file;
  };
  const Case cases[] = {
      {dir.file("absent/out.flac"), &sound, ExportStatus::WriteFailed,
       FileResult::failed(FileStep::Create, dir.file("absent/out.flac"), ENOENT)},
      {folder, &sound, ExportStatus::WriteFailed,
       FileResult::refused(folder, FileRefusal::NotRegularFile)},
      {dir.file("wide.flac"), nullptr, ExportStatus::UnsupportedSamples, {}},
      {dir.file("fast.flac"), &fast, ExportStatus::EncoderFailed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const ExportResult result =
        c.sound != nullptr
            ? exportSound(c.path, c.sound->format, c.sound->bytes.data(), c.sound->count,
                          {ExportFormat::Flac})
            : exportSound(c.path, wideFormat, wide.data(), 100, {ExportFormat::Flac});
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.file.ok, c.file.ok);
    EXPECT_EQ(result.file.step, c.file.step);
    EXPECT_EQ(result.file.path, c.file.path);
    EXPECT_EQ(result.file.errorNumber, c.file.errorNumber);
    EXPECT_EQ(result.file.refusal, c.file.refusal);
    // The audio library's own words, and only where it failed.
    EXPECT_EQ(result.libraryText.empty(), c.status != ExportStatus::EncoderFailed)
        << result.libraryText;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.dir())) ++files;
  EXPECT_EQ(files, 1u);  // the folder alone: no file made, no temporary file left behind
}

// The bytes malloc has handed out and not had back.
std::size_t heldBytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Without memory for the samples, or for the file the audio library makes of them, an export
// is out of memory: a status, not the exception's text; the old file stays, and the audio
// library, whose C code no exception may cross, has closed what it opened.
TEST(SoundExport, WithoutMemoryItIsOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  TempDir dir;
  const std::string path = dir.file("big.wav");
  const std::vector<std::uint8_t> old{'o', 'l', 'd'};
  testing::writeFile(path, old);
  constexpr std::int32_t count = 4 << 20;  // 16-bit: 8 MiB, 16 MiB as full-scale samples
  const std::vector<std::uint8_t> bytes(std::size_t(count) * 2, 0x10);
  const WaveFormat format{1, 1, 44100, 88200, 2, 16, 0};
  ASSERT_FALSE(writableExportFormats().empty());  // the audio library loaded before the limit
  // The samples find no room; they do, but the growing file does not.
  for (const std::size_t spare : {std::size_t(4) << 20, std::size_t(22) << 20}) {
    SCOPED_TRACE(spare);
    const int outcome = testing::inChild(
        [&] {
          const std::size_t before = heldBytes();
          const ExportResult result = exportSound(path, format, bytes.data(), count, {});
          if (heldBytes() > before + 1024) return 3;
          return result.ok() ? 1 : result.status == ExportStatus::OutOfMemory ? 0 : 2;
        },
        {.addressSpace = testing::addressSpaceInUse() + spare, .seconds = 60});
    EXPECT_EQ(outcome, 0) << "1: it was written, 2: another failure, 3: memory kept, -1: it died";
    EXPECT_EQ(testing::readFile(path), old);
  }
}

}  // namespace
}  // namespace marivel
