// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "audioio/SoundImport.h"
#include "support/ChildProcess.h"
#include "support/SoundFiles.h"
#include "support/TempDir.h"
#include "support/UnwrittenPipe.h"
#include "wavefile/WaveBytes.h"

namespace marivel {
namespace {

using testing::frames;
using testing::readFile;
using testing::sine;
using testing::TempDir;
using testing::writeFile;
using testing::writeSoundFile;

// For 16-bit sounds only: two bytes are copied per sample, so an 8-bit sound would be read past
// its end. A refused import has no samples and gives an empty vector.
std::vector<std::int16_t> samples16(const ImportedSound& sound) {
  std::vector<std::int16_t> out(std::size_t(sound.sampleCount));
  std::memcpy(out.data(), sound.bytes.data(), out.size() * 2);
  return out;
}

// Zero counts as positive: -1, 0, 1 is one change, and 1, 0, 1 is none. Fewer than two samples
// give 0.
int signChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    changes += (samples[i - 1] < 0) != (samples[i] < 0);
  }
  return changes;
}

// The pairs sit on both sides of the steps: 11025 stays while 11026 goes up to 22050, and 22051
// goes up to 44100. Above 44100 there is no higher program rate, so 48000 and 192000 come down to
// it.
TEST(ImportRate, NearestProgramRateAtOrAboveTheSource) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {1, 11025},     {8000, 11025},  {11025, 11025},  {11026, 22050},
      {16000, 22050}, {22050, 22050}, {22051, 44100},  {32000, 44100},
      {44100, 44100}, {48000, 44100}, {192000, 44100},
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_EQ(importRateFor(source), expected) << source;
  }
}

// What an import of each kind of source gives, and what it says changed.
struct ImportCase {
  const char* name;
  int format;
  int channels;
  // The rate of the source file; rate_ below is the rate the import must choose for it.
  int rate;
  std::size_t frames;
  // Gives the source's level at a frame, per channel, so that a case can make its channels differ.
  double (*sample)(std::size_t frame, int channel, int rate);
  std::uint32_t rate_;
  int bits;
  // Samples after resampling, rounded: 800 frames at 8000 Hz become 800 * 11025 / 8000 = 1102.5,
  // so 1103. A sound that is cut keeps ten seconds, 110250 samples at 11025 Hz.
  std::int32_t count;
  SourceEncoding encoding;
  // Not compared for compressed sources, so the 0 in the Vorbis case is only a filler.
  int sourceBits;
  // True only for a source longer than ten seconds; one of exactly ten seconds is whole and must
  // not be reported as cut.
  bool cut;
};

// Ignores the channel, so both sides of a stereo source are equal and mixing them must give the
// same sine again.
double sine1k(std::size_t frame, int, int rate) { return sine(1000, rate, frame); }
// The second channel is the first one negated, so the two add up to zero at any frame.
double oppositePhase(std::size_t frame, int channel, int rate) {
  return channel == 0 ? sine(440, rate, frame) : -sine(440, rate, frame);
}

TEST(SoundImport, SourcesOfEveryKindBecomeMonoAtAProgramRate) {
  const ImportCase cases[] = {
      {"stereo48kFloat.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 48000, sine1k, 44100, 16,
       44100, SourceEncoding::FloatingPoint, 32, false},
      {"opposite.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 4410, oppositePhase, 44100, 16,
       4410, SourceEncoding::IntegerPcm, 16, false},
      {"hi96k24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 96000, 9600, sine1k, 44100, 16, 4410,
       SourceEncoding::IntegerPcm, 24, false},
      {"eight.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, 800, sine1k, 11025, 8, 1103,
       SourceEncoding::IntegerPcm, 8, false},
      {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 22050, sine1k, 44100, 16, 22050,
       SourceEncoding::Compressed, 0, false},
      {"lossless.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050, 2205, sine1k, 22050, 16, 2205,
       SourceEncoding::IntegerPcm, 16, false},
      {"long.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 11025, 30 * 11025, sine1k, 11025, 16,
       10 * 11025, SourceEncoding::IntegerPcm, 16, true},
      {"tenSeconds.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 10 * 22050, sine1k, 22050, 16,
       10 * 22050, SourceEncoding::IntegerPcm, 16, false},
  };
  TempDir dir;
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    ASSERT_TRUE(writeSoundFile(path, c.format, c.channels, c.rate,
                               frames(c.frames, c.channels, [&](std::size_t f, int ch) {
                                 return c.sample(f, ch, c.rate);
                               })));
    const ImportResult result = importSoundFile(path);
    ASSERT_EQ(result.status, ImportStatus::Imported) << int(result.status);
    const ImportedSound& sound = result.sound;
    // The result is mono, so a block is one sample: 16 bits give 2 bytes, and 44100 Hz then gives
    // 88200 bytes per second.
    const std::uint16_t block = std::uint16_t(c.bits / 8);
    EXPECT_EQ(sound.format,
              (WaveFormat{1, 1, c.rate_, c.rate_ * block, block, std::uint16_t(c.bits), 0}));
    EXPECT_EQ(sound.sampleCount, c.count);
    EXPECT_EQ(sound.bytes.size(), std::size_t(c.count) * block);
    EXPECT_FLOAT_EQ(sound.duration, float(c.count) / float(c.rate_));
    EXPECT_EQ(sound.sourceChannels, c.channels);
    EXPECT_EQ(sound.sourceRate, std::uint32_t(c.rate));
    EXPECT_EQ(sound.sourceEncoding, c.encoding);
    if (c.encoding != SourceEncoding::Compressed) {
      EXPECT_EQ(sound.sourceBits, c.sourceBits);
    }
    EXPECT_EQ(sound.cut, c.cut);
    // The sources stay within full scale, so neither mixing nor resampling may push a sample over
    // the edge.
    EXPECT_EQ(sound.clippedSamples, 0);
  }
}

// A stereo source at 48000 Hz goes through both the mix to mono and the resampling to 44100 Hz.
// One second stays one second, so the number of sign changes must not depend on the rate.
TEST(SoundImport, AOneKilohertzSineKeepsItsPitchAndLevel) {
  TempDir dir;
  const std::string path = dir.file("sine.wav");
  ASSERT_TRUE(
      writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000,
                     frames(48000, 2, [](std::size_t f, int) { return sine(1000, 48000, f); })));
  const std::vector<std::int16_t> samples = samples16(importSoundFile(path).sound);
  // A sine starting at 0 changes sign twice a period, less the start: 1999 times in a second.
  EXPECT_NEAR(signChanges(samples), 1999, 1);
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  // 16384 is half of full scale, 32768 / 2. The margin of 100, about 0.6 percent, leaves room for
  // the resampling filter and for peaks that fall between two samples.
  EXPECT_NEAR(*high, 16384, 100);
  EXPECT_NEAR(*low, -16384, 100);
}

TEST(SoundImport, OppositePhasesCancelToSilence) {
  TempDir dir;
  const std::string path = dir.file("opposite.wav");
  // 22050 Hz is already a program rate, so nothing is resampled and the result can be required to
  // be exactly zero.
  ASSERT_TRUE(writeSoundFile(
      path, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 22050,
      frames(2205, 2, [](std::size_t f, int ch) { return oppositePhase(f, ch, 22050); })));
  const std::vector<std::int16_t> samples = samples16(importSoundFile(path).sound);
  // The length must be checked first, because all_of is also true for an empty range.
  ASSERT_EQ(samples.size(), 2205u);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; }));
}

// A source already at a program rate and width comes through sample for sample; wider ones
// are rounded to nearest (ties to even) and what lies beyond the range is clamped and counted.
TEST(SoundImport, RoundsToNearestAndCountsClipping) {
  struct Case {
    double value;  // in 16-bit steps
    std::int16_t expected;
    // Decided after rounding: 32767.4 becomes 32767 and is not counted, while 32767.6 becomes
    // 32768, is clamped to 32767 and counts.
    bool clipped;
  };
  const Case cases[] = {
      {100.0, 100, false},    {100.4, 100, false},       {100.6, 101, false},
      {100.5, 100, false},    {101.5, 102, false},       {-100.6, -101, false},
      {-100.5, -100, false},  {32767.0, 32767, false},   {32767.4, 32767, false},
      {32767.6, 32767, true}, {-32768.0, -32768, false}, {-32768.6, -32768, true},
      {50000.0, 32767, true}, {-50000.0, -32768, true},
  };
  TempDir dir;
  const std::string path = dir.file("float.wav");
  std::vector<double> values;
  // Dividing by a power of two is exact in a double, so 100.5 reaches the importer as a true tie
  // and not as a value just beside it.
  for (const Case& c : cases) values.push_back(c.value / 32768.0);
  // Stored as doubles to keep the fractions, and mono at 44100 Hz so that no mixing or resampling
  // alters the values before they are rounded.
  ASSERT_TRUE(writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 44100, values));
  const ImportResult result = importSoundFile(path);
  const std::vector<std::int16_t> samples = samples16(result.sound);
  ASSERT_EQ(samples.size(), std::size(cases));
  std::int64_t clipped = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i], cases[i].expected) << cases[i].value;
    clipped += cases[i].clipped;
  }
  // Four of the cases clip: 32767.6, -32768.6, 50000 and -50000.
  EXPECT_EQ(result.sound.clippedSamples, clipped);
}

TEST(SoundImport, ProgramFormatsComeThroughUnchanged) {
  TempDir dir;
  struct Case {
    int format;
    int rate;
    int bits;
  };
  for (const Case& c : {Case{SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 8},
                        Case{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 16},
                        Case{SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 16}}) {
    // The same name without an extension serves all rounds, so the format has to be recognised
    // from the content.
    const std::string path = dir.file("same");
    // A ramp over the whole range, so that any change of a sample shows.
    std::vector<double> values;
    for (int i = 0; i < 4000; ++i) values.push_back(i / 2000.0 - 1.0);
    ASSERT_TRUE(writeSoundFile(path, c.format, 1, c.rate, values));
    // Kept to show at the end of the round that importing did not alter the source file.
    const std::vector<std::uint8_t> file = readFile(path);
    // The expected samples are read back from the file, not taken from the ramp, since writing has
    // already rounded the ramp to the file's width.
    const testing::ReadBack stored = testing::readSoundFile(path);
    const ImportResult result = importSoundFile(path);
    ASSERT_EQ(result.status, ImportStatus::Imported);
    ASSERT_EQ(result.sound.sampleCount, 4000);
    EXPECT_EQ(result.sound.format.nSamplesPerSec, std::uint32_t(c.rate));
    for (std::size_t i = 0; i < values.size(); ++i) {
      // 8-bit samples are unsigned around 128, 16-bit ones are signed with the low byte first. The
      // cast restores the sign: bytes 0x00 0x80 make 0x8000, which is -32768.
      const int got =
          c.bits == 8
              ? result.sound.bytes[i] - 128
              : std::int16_t(result.sound.bytes[2 * i] | result.sound.bytes[2 * i + 1] << 8);
      // The stored samples are scaled to 32 bits, so shifting by 24 or 16 brings them to the
      // file's width: -2147483648 >> 24 is -128, the same as byte 0 less 128.
      ASSERT_EQ(got, stored.samples[i] >> (32 - c.bits)) << i;
    }
    EXPECT_EQ(readFile(path), file);
  }
}

// Overwrites both sizes of a WAV file, the RIFF one at byte 4 and the one after the "data" tag,
// and leaves the samples alone. Without a "data" tag it fails the test and writes nothing.
void setDataSize(const std::string& path, std::uint32_t size) {
  std::vector<std::uint8_t> bytes = readFile(path);
  const std::string text(bytes.begin(), bytes.end());
  const std::size_t data = text.find("data");
  ASSERT_NE(data, std::string::npos);
  // Sizes are stored low byte first: 0x7FFFF000 is written as 00 F0 FF 7F.
  for (int i = 0; i < 4; ++i) {
    bytes[4 + i] = std::uint8_t(size >> (8 * i));
    bytes[data + 4 + i] = std::uint8_t(size >> (8 * i));
  }
  writeFile(path, bytes);
}

TEST(SoundImport, StreamedWaveWithAPlaceholderSizeGivesTheSamplesPresent) {
  TempDir dir;
  for (const std::uint32_t placeholder : {0xFFFFFFFFu, 0x7FFFF000u}) {
    SCOPED_TRACE(placeholder);
    const std::string path = dir.file("streamed.wav");
    ASSERT_TRUE(writeSoundFile(
        path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000,
        frames(48000 * 3 / 2, 2, [](std::size_t f, int) { return sine(300, 48000, f); })));
    setDataSize(path, placeholder);
    const ImportResult result = importSoundFile(path);
    ASSERT_EQ(result.status, ImportStatus::Imported) << int(result.status);
    // The length comes from the data present, not from the claimed size: 72000 frames at 48000 Hz
    // last 1.5 seconds, which is 66150 samples at 44100 Hz.
    EXPECT_EQ(result.sound.sampleCount, 44100 * 3 / 2);
    EXPECT_EQ(result.sound.sourceChannels, 2);
  }
}

// A mono PCM WAV header claiming rate, followed by dataBytes bytes of zeros that take no
// room on the disk.
void writeSparseWave(const std::string& path, std::uint32_t rate, std::uint16_t bits,
                     std::uint32_t dataBytes) {
  const std::uint16_t align = bits / 8;
  // The data chunk gets its claimed size but no body, so the header ends where the samples are to
  // begin.
  testing::Bytes header =
      testing::riffFile({testing::pcmFmt(rate, align, bits), {"data", {}, dataBytes}});
  // The RIFF size leaves out the first 8 bytes, the tag and the size itself, and must include the
  // data that is not in the header yet.
  const std::uint32_t riffSize = std::uint32_t(header.size()) - 8 + dataBytes;
  for (int i = 0; i < 4; ++i) header[std::size_t(4 + i)] = std::uint8_t(riffSize >> (8 * i));
  writeFile(path, header);
  // Growing a file with truncate leaves a hole that reads as zeros, which is what makes the
  // claimed data really present.
  ASSERT_EQ(::truncate(path.c_str(), off_t(header.size() + dataBytes)), 0);
}

TEST(SoundImport, RefusesWhatIsNoSoundSayingWhy) {
  TempDir dir;
  writeFile(dir.file("notes.txt"), std::vector<std::uint8_t>(400, 'x'));
  ASSERT_TRUE(
      writeSoundFile(dir.file("empty.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {}));
  // 1000 frames at the highest rate a WAV can claim last less than half a sample at 44100 Hz.
  writeSparseWave(dir.file("instant.wav"), 2147483647, 16, 2000);
  // Only the channel count of 0 is wrong here; the sample data is there, so the refusal must come
  // from the format.
  writeFile(dir.file("noChannels.wav"),
            testing::riffFile({testing::fmtChunk(1, 0, 44100, 88200, 2, 16),
                               testing::dataChunk(testing::Bytes(100))}));
  // The name ends like a sound file's, so it is the kind of file and not its name that gets it
  // refused.
  ASSERT_EQ(::mkdir(dir.file("folder.wav").c_str(), 0755), 0);
  const struct {
    const char* name;
    ImportStatus status;
    // Set only where the file cannot be opened, and then in one of two ways: a system error such
    // as ENOENT, or a refusal with error number 0.
    ReadFailure file;
  } cases[] = {
      {"notes.txt", ImportStatus::UnknownFormat, {}},
      {"absent.ogg", ImportStatus::CannotOpen, {ENOENT, ReadRefusal::None}},
      {"folder.wav", ImportStatus::CannotOpen, {0, ReadRefusal::NotRegularFile}},
      {"noChannels.wav", ImportStatus::Malformed, {}},
      {"empty.wav", ImportStatus::NoSamples, {}},
      {"instant.wav", ImportStatus::NoSamples, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportResult result = importSoundFile(dir.file(c.name));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.file.errorNumber, c.file.errorNumber);
    EXPECT_EQ(result.file.refusal, c.file.refusal);
    // A refused import must leave no partial sound behind that a caller could take for a result.
    EXPECT_EQ(result.sound.sampleCount, 0);
    EXPECT_TRUE(result.sound.bytes.empty());
  }
}

TEST(SoundImport, ANamedPipeIsRefusedAtOnce) {
  TempDir dir;
  const testing::UnwrittenPipe pipe(dir.file("pipe.wav"));
  ASSERT_TRUE(pipe.made());
  const ImportResult result = importSoundFile(pipe.path());
  // Opening a pipe for reading normally blocks until a writer comes, and none does here. An
  // importer that opened it that way would hang, so it must find out the kind of file without
  // waiting.
  EXPECT_FALSE(pipe.readerWaited());
  EXPECT_EQ(result.status, ImportStatus::CannotOpen);
  EXPECT_EQ(result.file.refusal, ReadRefusal::NotRegularFile);
}

// A rate of 2147483647 Hz makes a large file a short sound: what is held is the sound at the
// program's rate, never the source, so an address space far smaller than the source's
// samples as numbers is enough.
TEST(SoundImport, AHugeClaimedRateNeedsNoMemoryForTheSource) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  TempDir dir;
  const std::string path = dir.file("sparse.wav");
  constexpr std::uint32_t frames = 64u << 20;  // 8-bit: 64 MiB, half a gigabyte as doubles
  // At 8 bits mono a frame is one byte, so the frame count is also the data size.
  writeSparseWave(path, 2147483647, 8, frames);
  // Run in a child process so that the limit does not bind the tests that follow and a crash is
  // just another outcome. The 384 MiB are less than the 512 MiB that 64 Mi frames take as doubles.
  const int outcome = testing::inChild(
      [&path] {
        const ImportResult result = importSoundFile(path);
        if (result.status == ImportStatus::OutOfMemory) return 2;
        // 67108864 frames at 2147483647 Hz are 1378.13 samples at 44100 Hz.
        return result.status == ImportStatus::Imported && result.sound.sampleCount == 1378 &&
                       result.sound.format.nSamplesPerSec == 44100 &&
                       result.sound.format.wBitsPerSample == 8 && !result.sound.cut
                   ? 0
                   : 1;
      },
      {.addressSpace = 384u << 20, .seconds = 60});
  EXPECT_EQ(outcome, 0) << "2: out of memory, 1: a wrong sound, -1: it died";
}

}  // namespace
}  // namespace marivel
