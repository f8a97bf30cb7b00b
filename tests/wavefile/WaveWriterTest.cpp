// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "WaveBytes.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

std::uint32_t le32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

TEST(WaveWriter, NewSoundGivesTheKnownHeader) {
  const Bytes silence(11025, 0x80);
  const Bytes file = encodeWave(NewSoundFormat, silence.data(), 11025);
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
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, shorter.data(), 3).ok);
  EXPECT_EQ(readFile(path), encodeWave(NewSoundFormat, shorter.data(), 3));
}

TEST(WaveWriter, MissingDirectoryIsReported) {
  TempDir dir;
  const std::string path = dir.file("missing/tmp.wav");
  const Bytes samples = pattern(10);
  const FileResult written = writeWaveFile(path, NewSoundFormat, samples.data(), 10);
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.error.find(path), std::string::npos) << written.error;
}

TEST(ReplaceFileWithCopy, TwoTargetsGetTheSameBytesAndNoTemporaryIsLeft) {
  TempDir dir;
  const Bytes samples = pattern(101);
  ASSERT_TRUE(writeWaveFile(dir.file("tmp.wav"), NewSoundFormat, samples.data(), 101).ok);
  writeFile(dir.file("a.wav"), Bytes(9000, 1));  // an older, longer file is replaced whole
  ASSERT_TRUE(replaceFileWithCopy(dir.file("tmp.wav"), dir.file("a.wav")).ok);
  ASSERT_TRUE(replaceFileWithCopy(dir.file("tmp.wav"), dir.file("b.wav")).ok);
  EXPECT_EQ(readFile(dir.file("a.wav")), readFile(dir.file("tmp.wav")));
  EXPECT_EQ(readFile(dir.file("b.wav")), readFile(dir.file("tmp.wav")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 3);
}

TEST(ReplaceFileWithCopy, MissingDirectoryIsReported) {
  TempDir dir;
  writeFile(dir.file("tmp.wav"), pattern(50));
  const std::string target = dir.file("missing/a.wav");
  const FileResult copied = replaceFileWithCopy(dir.file("tmp.wav"), target);
  EXPECT_FALSE(copied.ok);
  EXPECT_NE(copied.error.find(target), std::string::npos) << copied.error;
}

// A write that fails half-way (here: the process may write no file beyond a limit, which
// holds for every user) leaves the old target as it was and no temporary file behind.
TEST(ReplaceFileWithCopy, FailedCopyKeepsTheOldTarget) {
  TempDir dir;
  writeFile(dir.file("tmp.wav"), pattern(200000));
  const Bytes old = pattern(300, 5);
  writeFile(dir.file("a.wav"), old);

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit low = saved;
  low.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
  const FileResult copied = replaceFileWithCopy(dir.file("tmp.wav"), dir.file("a.wav"));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(copied.ok);
  EXPECT_NE(copied.error.find(dir.file("a.wav")), std::string::npos) << copied.error;
  EXPECT_EQ(readFile(dir.file("a.wav")), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 2);
}

// A source that cannot be read (a directory opens, but reading it fails) never replaces the
// target with what was read of it.
TEST(ReplaceFileWithCopy, UnreadableSourceKeepsTheOldTarget) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("folder"));
  const Bytes old = pattern(300, 5);
  writeFile(dir.file("a.wav"), old);
  const FileResult copied = replaceFileWithCopy(dir.file("folder"), dir.file("a.wav"));
  EXPECT_FALSE(copied.ok);
  EXPECT_NE(copied.error.find(dir.file("a.wav")), std::string::npos) << copied.error;
  EXPECT_EQ(readFile(dir.file("a.wav")), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.dir()), {}), 2);
}

}  // namespace
}  // namespace marivel::testing
