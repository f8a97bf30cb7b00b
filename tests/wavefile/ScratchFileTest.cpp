// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "WaveBytes.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"
#include "wavefile/ScratchFile.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

Bytes writeSound(ScratchFile& scratch, const Bytes& samples) {
  EXPECT_TRUE(scratch.write(NewSoundFormat, samples.data(), std::uint32_t(samples.size())).ok);
  return encodeWave(NewSoundFormat, samples.data(), std::uint32_t(samples.size()));
}

TEST(ScratchFile, HoldsExactlyTheLastSoundWritten) {
  TempDir dir;
  ScratchFile scratch(dir.dir());
  EXPECT_EQ(scratch.path(), dir.file("tmp.wav"));
  writeSound(scratch, pattern(5000));
  const Bytes shorter = writeSound(scratch, pattern(3, 9));
  EXPECT_EQ(readFile(scratch.path()), shorter);
}

// Two programs on one directory never share a scratch file: the second gets one of its own,
// which goes when it ends; tmp.wav stays with the first.
TEST(ScratchFile, EachRunningProgramHasItsOwn) {
  TempDir dir;
  ScratchFile first(dir.dir());
  auto second = std::make_unique<ScratchFile>(dir.dir());
  EXPECT_EQ(first.path(), dir.file("tmp.wav"));
  EXPECT_EQ(second->path(), dir.file("tmp-" + std::to_string(::getpid()) + ".wav"));
  const Bytes firstFile = writeSound(first, pattern(100, 1));
  const Bytes secondFile = writeSound(*second, pattern(200, 2));
  EXPECT_EQ(readFile(first.path()), firstFile);
  EXPECT_EQ(readFile(second->path()), secondFile);
  const std::string secondPath = second->path();
  second.reset();
  EXPECT_FALSE(std::filesystem::exists(secondPath));
  EXPECT_EQ(readFile(first.path()), firstFile);
}

// A file already at the name a second program takes is never taken, written or removed by
// it, even where the cleaner of files left by ended programs could not see it (a directory
// that may be searched but not listed): the name may be being made by another program.
TEST(ScratchFile, NeverTakesAFileThatIsAlreadyAtItsOwnName) {
  TempDir dir;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.dir().c_str(), otherUser().uid, otherUser().gid), 0);
  }
  // As another user than root, whom no directory keeps from listing it.
  const int outcome = asOtherUser([&] {
    const ScratchFile first(dir.dir());
    const std::string own = dir.file("tmp-" + std::to_string(::getpid()) + ".wav");
    const Bytes existing = pattern(40, 8);
    writeFile(own, existing);
    if (::chmod(dir.dir().c_str(), 0300) != 0) return 3;
    bool taken = false;
    {
      ScratchFile second(dir.dir());
      taken = second.path() == own;
      const Bytes samples = pattern(20);
      second.write(NewSoundFormat, samples.data(), std::uint32_t(samples.size()));
    }
    ::chmod(dir.dir().c_str(), 0700);
    if (taken) return 1;
    return readFile(own) == existing ? 0 : 2;
  });
  EXPECT_EQ(outcome, 0) << "1: taken, 2: written or removed";
}

// A program that ended without removing its scratch file (killed) leaves it unheld: the
// next program removes it, but never one that a running program holds.
TEST(ScratchFile, RemovesTheFilesOfProgramsThatEnded) {
  TempDir dir;
  const std::string left = dir.file("tmp-4000001.wav"), held = dir.file("tmp-4000002.wav");
  writeFile(left, pattern(5));
  writeFile(held, pattern(5));
  writeFile(dir.file("tmp-1x.wav"), pattern(5));
  const int holder = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  ScratchFile scratch(dir.dir());
  ::close(holder);
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(held));
  EXPECT_TRUE(std::filesystem::exists(dir.file("tmp-1x.wav")));
}

// In a directory that others may write (sticky, as /tmp), another user's link or file named
// tmp.wav is never written through: the link would send our writes to any file of ours.
TEST(ScratchFile, NeverWritesThroughALinkOrIntoAnotherUsersFile) {
  TempDir shared, mine;
  ASSERT_EQ(::chmod(shared.dir().c_str(), 01777), 0);
  const std::string victim = mine.file("precious.wav");
  const Bytes precious = pattern(64, 4);
  writeFile(victim, precious);
  const bool root = ::geteuid() == 0;
  for (bool asLink : {true, false}) {
    if (!asLink && !root) continue;  // a file of this user's own is his to use
    std::filesystem::remove(shared.file("tmp.wav"));
    const std::string planted = shared.file("tmp.wav");
    ASSERT_EQ(asOtherUser([&] {
                if (asLink) return ::symlink(victim.c_str(), planted.c_str()) == 0 ? 0 : 1;
                const int fd = ::open(planted.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::close(fd) == 0 ? 0 : 1;
              }),
              0);
    {
      ScratchFile scratch(shared.dir());
      EXPECT_NE(scratch.path(), planted) << (asLink ? "link" : "file");
      writeSound(scratch, pattern(300));
    }
    EXPECT_EQ(readFile(victim), precious);
    if (!asLink) {
      EXPECT_EQ(readFile(planted), Bytes());
    }
  }
}

}  // namespace
}  // namespace marivel::testing
