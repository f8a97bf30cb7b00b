// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <tuple>

#include "WaveBytes.h"
#include "support/TempDir.h"
#include "support/UnwrittenPipe.h"
#include "wavefile/WaveReader.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using Status = WaveReadStatus;

// One input file and the result expected of it. The members after formatAccepted have defaults, so
// a refused case ends there, and expectResult does not look at them for it.
struct ReadCase {
  const char* name;
  Bytes file;
  Status status;
  // Independent of the status: a file whose fmt chunk was accepted but whose data chunk is missing
  // is OpenFailed with this still true.
  bool formatAccepted;
  // Loaded only:
  WaveFormat format = {};
  Bytes samples = {};
  std::int32_t sampleCount = 0;
  float duration = 0.0f;
  // GoogleTest finds this by argument lookup and prints the name in a failure, where it would
  // otherwise dump the raw bytes of the struct.
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

// n must not exceed b.size(), as the iterators are not checked.
Bytes prefix(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + n); }

// Mostly cases about the cap of ten seconds, which is 10 * the declared bytes per second: 5 bytes
// per second keeps 50 of the 100 bytes, and 50 / 8000 gives 0.00625 s. With 0x80000000 the product
// is 5 * 2^32, which would be 0 in 32 bits and leave no samples, so it has to be worked out in a
// wider type.
std::vector<ReadCase> loadedCases() {
  const Bytes s100 = pattern(100);
  const Chunk mono8 = pcmFmt(8000, 1, 8);
  const WaveFormat mono8Format{1, 1, 8000, 8000, 1, 8, 0};
  const Bytes plain = riffFile({mono8, dataChunk(s100)});
  // 882000 bytes, twice the cap of 441000.
  const Bytes twenty = pattern(20 * 44100);
  // The header claims almost 4 GiB over a body of 100 bytes. It loads only because its case caps
  // the read at 50 bytes, which are there.
  Chunk hugeSize = dataChunk(s100);
  hugeSize.declaredSize = 0xFFFFFFFFu;
  return {
      {"Plain", plain, Status::Loaded, true, mono8Format, s100, 100, 0.0125f},
      {"TwentySecondsKeepTen",
       riffFile({pcmFmt(44100, 1, 8), dataChunk(twenty)}),
       Status::Loaded,
       true,
       {1, 1, 44100, 44100, 1, 8, 0},
       prefix(twenty, 441000),
       441000,
       10.0f},
      // The cap follows the declared bytes per second, not rate times block align.
      {"CapByDeclaredBytesPerSecond",
       riffFile({fmtChunk(1, 1, 8000, 5, 1, 8), dataChunk(s100)}),
       Status::Loaded,
       true,
       {1, 1, 8000, 5, 1, 8, 0},
       prefix(s100, 50),
       50,
       0.00625f},
      {"LargeBytesPerSecondDoesNotWrap",
       riffFile({fmtChunk(1, 1, 8000, 0x80000000u, 1, 8), dataChunk(s100)}),
       Status::Loaded,
       true,
       {1, 1, 8000, 0x80000000u, 1, 8, 0},
       s100,
       100,
       0.0125f},
      // Only the capped amount has to be in the file.
      {"DeclaredSizeBeyondFileWithinCap",
       riffFile({fmtChunk(1, 1, 8000, 5, 1, 8), hugeSize}),
       Status::Loaded,
       true,
       {1, 1, 8000, 5, 1, 8, 0},
       prefix(s100, 50),
       50,
       0.00625f},
  };
}

// Chunks around the two that count, and unusual sample widths.
std::vector<ReadCase> moreLoadedCases() {
  const Bytes s100 = pattern(100);
  const Chunk mono8 = pcmFmt(8000, 1, 8);
  const WaveFormat mono8Format{1, 1, 8000, 8000, 1, 8, 0};
  // Sample counts are whole blocks: 300 bytes / 3 and 201 bytes / 2 both give 100. The odd chunk
  // of 5 bytes is followed by a pad byte, and a reader that stepped on by 5 alone would take the
  // next chunk id one byte too early.
  return {
      {"Fmt18WithCbSize", riffFile({fmtChunk(1, 1, 8000, 8000, 1, 8, {0, 0}), dataChunk(s100)}),
       Status::Loaded, true, mono8Format, s100, 100, 0.0125f},
      {"FactChunk", riffFile({mono8, {"fact", {100, 0, 0, 0}}, dataChunk(s100)}), Status::Loaded,
       true, mono8Format, s100, 100, 0.0125f},
      {"FactBeforeFmt", riffFile({{"fact", {100, 0, 0, 0}}, mono8, dataChunk(s100)}),
       Status::Loaded, true, mono8Format, s100, 100, 0.0125f},
      {"ListBeforeData", riffFile({mono8, {"LIST", pattern(26, 3)}, dataChunk(s100)}),
       Status::Loaded, true, mono8Format, s100, 100, 0.0125f},
      {"OddUnknownChunkWithPad", riffFile({mono8, {"abcd", pattern(5, 3)}, dataChunk(s100)}),
       Status::Loaded, true, mono8Format, s100, 100, 0.0125f},
      {"JunkBeforeFmt", riffFile({{"JUNK", Bytes(28)}, mono8, dataChunk(s100)}), Status::Loaded,
       true, mono8Format, s100, 100, 0.0125f},
      {"ZeroData",
       riffFile({mono8, dataChunk({})}),
       Status::Loaded,
       true,
       mono8Format,
       {},
       0,
       0.0f},
      {"TwentyFourBitMono",
       riffFile({pcmFmt(8000, 3, 24), dataChunk(pattern(300))}),
       Status::Loaded,
       true,
       {1, 1, 8000, 24000, 3, 24, 0},
       pattern(300),
       100,
       0.0125f},
      // An odd trailing byte stays in the bytes but is no sample.
      {"SixteenBitOddTrailingByte",
       riffFile({pcmFmt(8000, 2, 16), dataChunk(pattern(201))}),
       Status::Loaded,
       true,
       {1, 1, 8000, 16000, 2, 16, 0},
       pattern(201),
       100,
       0.0125f},
  };
}

// Three kinds of refusal: wrong ids in the file header (case matters), a format that is not mono
// PCM or is not known when the data chunk comes, and a file that is cut short or does not add up.
std::vector<ReadCase> refusedCases() {
  const Bytes s100 = pattern(100);
  const Chunk mono8 = pcmFmt(8000, 1, 8);
  const Bytes plain = riffFile({mono8, dataChunk(s100)});
  // Here the cap is 80000 bytes, so all of the declared 5000 are wanted and only 100 exist.
  // Compare DeclaredSizeBeyondFileWithinCap, where the cap makes the same sort of header harmless.
  Chunk beyondFile = dataChunk(s100);
  beyondFile.declaredSize = 5000;
  // Skipping the declared 1000000 bytes leads past the end of the file, so the good data chunk
  // behind it is not reached.
  Chunk longList{"LIST", pattern(10), 1000000};
  Chunk shortFmt = mono8;
  // Drops the bits field, the last 2 of the 16 bytes. riffFile then declares 14, so the chunk
  // agrees with its header and is just too short.
  shortFmt.body.resize(14);
  Bytes extensible;  // cbSize 22, valid bits, channel mask, PCM sub-format GUID
  append16(extensible, 22);
  append16(extensible, 16);
  append32(extensible, 4);
  append32(extensible, 1);
  // These 12 bytes follow the 32-bit 1 above to make up the 16 of the GUID. The tag 0xFFFE is
  // refused even though the sub-format is PCM.
  for (std::uint8_t b : {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
    extensible.push_back(b);
  // The cuts fall at chosen places in the 144 bytes of plain: 12 ends the file header, 30 leaves
  // 10 of the 16 fmt bytes, and 10 off the end leaves 90 of 100 samples. A zero block align or
  // rate would be a divisor in the sample count or the duration, so such a file fails although its
  // format was accepted.
  return {
      {"LowerCaseRiff", riffFile({mono8, dataChunk(s100)}, "riff"), Status::NotWave, false},
      {"LowerCaseWave", riffFile({mono8, dataChunk(s100)}, "RIFF", "wave"), Status::NotWave, false},
      {"Stereo", riffFile({fmtChunk(1, 2, 8000, 16000, 2, 8), dataChunk(s100)}),
       Status::UnsupportedFormat, false},
      {"FloatTag", riffFile({fmtChunk(3, 1, 8000, 32000, 4, 32), dataChunk(s100)}),
       Status::UnsupportedFormat, false},
      {"Extensible",
       riffFile({fmtChunk(0xFFFE, 1, 8000, 16000, 2, 16, extensible), dataChunk(s100)}),
       Status::UnsupportedFormat, false},
      {"DataBeforeFmt", riffFile({dataChunk(s100), mono8}), Status::UnsupportedFormat, false},

      {"Empty", {}, Status::OpenFailed, false},
      {"FourBytes", prefix(plain, 4), Status::OpenFailed, false},
      {"ElevenBytes", prefix(plain, 11), Status::OpenFailed, false},
      {"HeaderOnly", prefix(plain, 12), Status::OpenFailed, false},
      {"FmtCut", prefix(plain, 30), Status::OpenFailed, false},
      {"FmtShorterThanItsFields", riffFile({shortFmt, dataChunk(s100)}), Status::OpenFailed, false},
      {"NoDataChunk", riffFile({mono8}), Status::OpenFailed, true},
      {"ChunkBeyondFileBeforeData", riffFile({mono8, longList, dataChunk(s100)}),
       Status::OpenFailed, true},
      {"TruncatedData", prefix(plain, plain.size() - 10), Status::OpenFailed, true},
      {"DataSizeBeyondFile", riffFile({mono8, beyondFile}), Status::OpenFailed, true},
      {"BlockAlignZero", riffFile({fmtChunk(1, 1, 8000, 8000, 0, 8), dataChunk(s100)}),
       Status::OpenFailed, true},
      {"RateZero", riffFile({fmtChunk(1, 1, 0, 8000, 1, 8), dataChunk(s100)}), Status::OpenFailed,
       true},

  };
}

std::vector<ReadCase> readCases() {
  std::vector<ReadCase> cases = loadedCases();
  for (ReadCase& c : moreLoadedCases()) cases.push_back(std::move(c));
  for (ReadCase& c : refusedCases()) cases.push_back(std::move(c));
  return cases;
}

// The durations are compared exactly, so the reader must give the very float that the case names.
void expectResult(const WaveReadResult& got, const ReadCase& c) {
  EXPECT_EQ(got.status, c.status);
  EXPECT_EQ(got.formatAccepted, c.formatAccepted);
  if (c.status != Status::Loaded) {
    EXPECT_TRUE(got.bytes.empty());
    return;
  }
  EXPECT_EQ(got.format, c.format);
  EXPECT_EQ(got.bytes, c.samples);
  EXPECT_EQ(got.byteCount(), std::int32_t(c.samples.size()));
  EXPECT_EQ(got.sampleCount, c.sampleCount);
  EXPECT_EQ(got.duration, c.duration);
}

class WaveReaderCases : public ::testing::TestWithParam<ReadCase> {};

// The Empty case may pass a null pointer with size 0, which readWave has to accept.
TEST_P(WaveReaderCases, FromBytesAndFromFile) {
  const ReadCase& c = GetParam();
  expectResult(readWave(c.file.data(), c.file.size()), c);
  TempDir dir;
  writeFile(dir.file("case.wav"), c.file);
  expectResult(readWaveFile(dir.file("case.wav")), c);
}

// The names become parts of test names, so they must be unique across the three lists and hold no
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Layouts, WaveReaderCases, ::testing::ValuesIn(readCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An open that asked for write access would fail here for an ordinary user.
TEST(WaveReaderFile, ReadOnlyFileLoads) {
  TempDir dir;
  const std::string path = dir.file("ro.wav");
  writeFile(path, riffFile({pcmFmt(8000, 1, 8), dataChunk(pattern(100))}));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const WaveReadResult read = readWaveFile(path);
  EXPECT_EQ(read.status, Status::Loaded);
  EXPECT_EQ(read.bytes, pattern(100));
}

// Also a named pipe, at once: Open, a drop and the mixing file read through here.
TEST(WaveReaderFile, AnythingButARegularFileFails) {
  TempDir dir;
  const UnwrittenPipe pipe(dir.file("pipe.wav"));
  ASSERT_TRUE(pipe.made());
  for (const std::string& path :
       {dir.file("missing.wav"), dir.dir(), pipe.path(), std::string("/dev/null")}) {
    const WaveReadResult read = readWaveFile(path);
    EXPECT_EQ(read.status, Status::OpenFailed) << path;
    EXPECT_FALSE(read.formatAccepted) << path;
  }
  EXPECT_FALSE(pipe.readerWaited());
}

// Every layout the writer makes reads back as it was written.
class WaveRoundTrip
    : public ::testing::TestWithParam<std::tuple<std::uint32_t, std::uint16_t, std::int32_t>> {};

TEST_P(WaveRoundTrip, ReadsBackWhatWasWritten) {
  const auto [rate, align, samples] = GetParam();
  const WaveFormat format{1, 1, rate, rate * align, align, std::uint16_t(8 * align), 0};
  // At most 2002 bytes, far below the smallest cap of 110250, so nothing is cut. With one byte per
  // sample, 1001 samples make an odd data chunk, and no pad byte may show up in what is read.
  const Bytes bytes = pattern(std::size_t(samples) * align, 11);
  const Bytes file = encodeWave(format, bytes.data(), std::uint32_t(bytes.size()));
  const WaveReadResult read = readWave(file.data(), file.size());
  ASSERT_EQ(read.status, Status::Loaded);
  EXPECT_EQ(read.format, format);
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(read.sampleCount, samples);
  // Divided in long double and rounded once to float, since the comparison is exact.
  EXPECT_EQ(read.duration, float((long double)samples / rate));
}

INSTANTIATE_TEST_SUITE_P(Formats, WaveRoundTrip,
                         ::testing::Combine(::testing::Values(11025u, 22050u, 44100u),
                                            ::testing::Values(std::uint16_t(1), std::uint16_t(2)),
                                            ::testing::Values(0, 1, 1000, 1001)));

}  // namespace
}  // namespace marivel::testing
