// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/TempDir.h"
#include "support/UnwrittenPipe.h"
#include "wavefile/ReadOnlyFile.h"

namespace marivel::testing {
namespace {

// Each path is tried through one constructor call, and every accessor must then tell the same
// story. A plain blocking open of a pipe that has no writer does not return until one comes, so
// the pipe row guards against a hang as well as a wrong answer.
TEST(ReadOnlyFile, OpensOnlyARegularFileAndNeverWaits) {
  TempDir dir;
  writeFile(dir.file("a.txt"), {'a', 'b', 'c'});
  ASSERT_EQ(::symlink(dir.file("a.txt").c_str(), dir.file("link.txt").c_str()), 0);
  const UnwrittenPipe pipe(dir.file("pipe"));
  ASSERT_TRUE(pipe.made());
  const struct {
    std::string path;
    bool open;
    // A refused row carries either an errno or a refusal, never both: ENOENT when the system could
    // not open the path, but 0 with NotRegularFile when something is there of the wrong kind.
    ReadFailure failure;
  } cases[] = {
      {dir.file("a.txt"), true, {}},
      {dir.file("link.txt"), true, {}},
      {dir.file("missing"), false, {ENOENT, ReadRefusal::None}},
      {dir.file("a.txt/below"), false, {ENOTDIR, ReadRefusal::None}},
      {dir.dir(), false, {0, ReadRefusal::NotRegularFile}},
      {pipe.path(), false, {0, ReadRefusal::NotRegularFile}},
      {"/dev/null", false, {0, ReadRefusal::NotRegularFile}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ReadOnlyFile file(c.path);
    EXPECT_EQ(file.isOpen(), c.open);
    EXPECT_EQ(file.descriptor() >= 0, c.open);
    // The link row also expects 3, the size of its target and not of the link.
    EXPECT_EQ(file.size(), c.open ? 3u : 0u);
    EXPECT_EQ(file.failure().errorNumber, c.failure.errorNumber);
    EXPECT_EQ(file.failure().refusal, c.failure.refusal);
    EXPECT_EQ(file.failure().failed(), !c.open);
  }
  EXPECT_FALSE(pipe.readerWaited());
}

TEST(ReadOnlyFile, TheDescriptorReadsAsUsualAndIsClosedWithTheObject) {
  TempDir dir;
  writeFile(dir.file("a.txt"), {'x', 'y'});
  // Kept outside the block so that the number outlives the object that owned it.
  int fd = -1;
  {
    const ReadOnlyFile file(dir.file("a.txt"));
    fd = file.descriptor();
    // Three zeroed bytes for a file of two: the read stops short at the end of the file, and the
    // zero left over ends the string compared below.
    char got[3] = {};
    EXPECT_EQ(::read(fd, got, 3), 2);
    EXPECT_EQ(std::string(got), "xy");
  }
  // F_GETFD fails on a closed descriptor. Open nothing between the block and this line, since the
  // system could give the same number out again.
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "still open";
}

// The limit is inclusive: 1000 bytes pass at 1000, while 999 gives TooLarge and no bytes at all,
// not the first 999.
TEST(ReadWholeFile, TakesUpToTheLimitAndRefusesMore) {
  TempDir dir;
  const std::string text(1000, 'q');
  writeFile(dir.file("t"), {text.begin(), text.end()});
  writeFile(dir.file("empty"), {});
  const struct {
    const char* name;
    std::size_t limit;
    std::string bytes;
    ReadRefusal refusal;
  } cases[] = {
      {"t", 1000, text, ReadRefusal::None},
      {"t", 5000, text, ReadRefusal::None},
      {"t", 999, "", ReadRefusal::TooLarge},
      {"empty", 0, "", ReadRefusal::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    const FileBytes read = readWholeFile(dir.file(c.name), c.limit);
    EXPECT_EQ(read.bytes, c.bytes);
    EXPECT_EQ(read.failure.refusal, c.refusal);
    EXPECT_EQ(read.failure.errorNumber, 0);
  }
  const UnwrittenPipe pipe(dir.file("pipe"));
  EXPECT_EQ(readWholeFile(pipe.path(), 100).failure.refusal, ReadRefusal::NotRegularFile);
  EXPECT_EQ(readWholeFile(dir.file("none"), 100).failure.errorNumber, ENOENT);
  EXPECT_FALSE(pipe.readerWaited());
}

TEST(RegularFileOrAbsent, OnlyWhatCannotKeepAReaderWaiting) {
  TempDir dir;
  writeFile(dir.file("a.ini"), {});
  const UnwrittenPipe pipe(dir.file("pipe.ini"));
  ASSERT_TRUE(pipe.made());
  EXPECT_TRUE(isRegularFileOrAbsent(dir.file("a.ini")));
  EXPECT_TRUE(isRegularFileOrAbsent(dir.file("absent.ini")));
  EXPECT_FALSE(isRegularFileOrAbsent(pipe.path()));
  EXPECT_FALSE(isRegularFileOrAbsent(dir.dir()));
  EXPECT_FALSE(isRegularFileOrAbsent("/dev/null"));
  // A path below a regular file fails with ENOTDIR, and that does not count as absent, unlike the
  // ENOENT of absent.ini.
  EXPECT_FALSE(isRegularFileOrAbsent(dir.file("a.ini/below")));
  EXPECT_FALSE(pipe.readerWaited());
}

}  // namespace
}  // namespace marivel::testing
