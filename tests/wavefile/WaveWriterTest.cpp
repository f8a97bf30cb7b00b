// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <cerrno>

#include "WaveBytes.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// Checks the bytes that encodeWave lays out, and how writeWave and writeWaveFile behave when a
// sink or a path fails. One test compares against a header written out by hand; the parameterized
// one rebuilds the sizes from the byte count and reads the fields back with le32. The file tests
// use encodeWave's result as the expected content, so they rely on the encoding tests before them.
std::uint32_t le32(const Bytes& b, std::size_t at) {
  // Each byte is widened before its shift, so a top byte of 0x80 or more does not overflow a
  // signed int.
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

TEST(WaveWriter, NewSoundGivesTheKnownHeader) {
  const Bytes silence(11025, 0x80);
  const Bytes file = encodeWave(NewSoundFormat, silence.data(), 11025);
  // The size at offset 4 is 0x2B36 = 11062 = 36 + 11025 + 1, which counts the pad byte; the one at
  // offset 40 is 0x2B11 = 11025, which does not.
  const Bytes header = {0x52, 0x49, 0x46, 0x46, 0x36, 0x2B, 0x00, 0x00, 0x57, 0x41, 0x56,
                        0x45, 0x66, 0x6D, 0x74, 0x20, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00,
                        0x01, 0x00, 0x11, 0x2B, 0x00, 0x00, 0x11, 0x2B, 0x00, 0x00, 0x01,
                        0x00, 0x08, 0x00, 0x64, 0x61, 0x74, 0x61, 0x11, 0x2B, 0x00, 0x00};
  ASSERT_EQ(file.size(), 11070u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 44), header);
  EXPECT_EQ(Bytes(file.begin() + 44, file.end() - 1), silence);
  EXPECT_EQ(file.back(), 0x00);
}

// The sizes and the pad byte for empty, odd and even counts.
class WaveWriterCounts : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(WaveWriterCounts, SizesAndPad) {
  const std::uint32_t n = GetParam();
  const std::uint32_t pad = n % 2;
  // Unlike in the header above, the values at offsets 24 and 28 differ, so swapping them would
  // show.
  const WaveFormat format{1, 1, 22050, 44100, 2, 16, 0};
  const Bytes samples = pattern(n, 1);
  const Bytes file = encodeWave(format, samples.data(), n);
  ASSERT_EQ(file.size(), 44u + n + pad);
  EXPECT_EQ(file.size(), waveFileSize(n));
  EXPECT_EQ(le32(file, 4), 36u + n + pad);
  EXPECT_EQ(le32(file, 16), 16u);
  EXPECT_EQ(le32(file, 24), 22050u);
  EXPECT_EQ(le32(file, 28), 44100u);
  EXPECT_EQ(le32(file, 40), n);
  EXPECT_EQ(Bytes(file.begin() + 44, file.begin() + 44 + n), samples);
  if (pad) {
    EXPECT_EQ(file.back(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, WaveWriterCounts, ::testing::Values(0u, 1u, 2u, 11025u, 22050u));

// Accepts limit bytes in all, then fails.
class FailingSink final : public ByteSink {
 public:
  explicit FailingSink(std::size_t limit) : left_(limit) {}
  bool write(const void*, std::size_t size) override {
    // A write that does not fit is refused whole and uses up nothing, so a smaller one after it
    // can still succeed.
    if (size > left_) return false;
    left_ -= size;
    return true;
  }

 private:
  std::size_t left_;
};

TEST(WaveWriter, EveryFailedWriteIsReported) {
  const Bytes samples = pattern(7);
  const std::uint64_t total = waveFileSize(7);
  // The total is 44 + 7 + 1 = 52, so the last limit, 51, is short by a single byte.
  for (std::size_t limit = 0; limit < total; ++limit) {
    FailingSink sink(limit);
    EXPECT_FALSE(writeWave(sink, NewSoundFormat, samples.data(), 7)) << "limit " << limit;
  }
  FailingSink enough(total);
  EXPECT_TRUE(writeWave(enough, NewSoundFormat, samples.data(), 7));
}

TEST(WaveWriter, ShorterFileLeavesNoTrailingBytes) {
  TempDir dir;
  const std::string path = dir.file("tmp.wav");
  const Bytes longer = pattern(5000), shorter = pattern(3, 9);
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, longer.data(), 5000).ok);
  // The second file has 48 bytes against 5044; writing over the first without truncating would
  // leave its tail behind.
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, shorter.data(), 3).ok);
  EXPECT_EQ(readFile(path), encodeWave(NewSoundFormat, shorter.data(), 3));
}

TEST(WaveWriter, MissingDirectoryIsReported) {
  TempDir dir;
  const std::string path = dir.file("missing/tmp.wav");
  const Bytes samples = pattern(10);
  const FileResult written = writeWaveFile(path, NewSoundFormat, samples.data(), 10);
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.step, FileStep::Create);
  EXPECT_EQ(written.path, path);
  EXPECT_EQ(written.errorNumber, ENOENT);
}

}  // namespace
}  // namespace marivel::testing
