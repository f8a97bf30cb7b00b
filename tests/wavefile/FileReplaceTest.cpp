// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "WaveBytes.h"
#include "support/FileSizeLimit.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"
#include "wavefile/FileReplace.h"

namespace {

// The errno that every sync fails with while a test asks for it (0: syncs work).
std::atomic<int> syncError{0};

}  // namespace

// The system's fsync as the code under test calls it: this program's own definition takes
// the C library's place at link time, so that a test can make a sync fail as a failing disk
// does.
extern "C" int fsync(int fd) {
  if (const int error = syncError.load(); error != 0) {
    errno = error;
    return -1;
  }
  return int(::syscall(SYS_fsync, fd));
}

namespace marivel::testing {
namespace {

// While it lives, every sync fails with error.
class FailingSync {
 public:
  explicit FailingSync(int error) { syncError = error; }
  ~FailingSync() { syncError = 0; }
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;
};

FileResult save(const std::string& target, const Bytes& content) {
  return replaceFile(
      target, [&content](ByteSink& sink) { return sink.write(content.data(), content.size()); });
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct stat statOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info;
}

TEST(ReplaceFile, WritesTheContentAndLeavesNoTemporary) {
  TempDir dir;
  writeFile(dir.file("a.wav"), Bytes(9000, 1));  // an older, longer file is replaced whole
  const Bytes content = pattern(101);
  ASSERT_TRUE(save(dir.file("a.wav"), content).ok);
  ASSERT_TRUE(save(dir.file("b.wav"), content).ok);
  EXPECT_EQ(readFile(dir.file("a.wav")), content);
  EXPECT_EQ(readFile(dir.file("b.wav")), content);
  EXPECT_EQ(namesIn(dir.dir()), (std::vector<std::string>{"a.wav", "b.wav"}));
  // A new file gets the usual permissions of a new file, not a temporary file's 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(statOf(dir.file("b.wav")).st_mode & 07777, 0666 & ~mask);
}

TEST(ReplaceFile, MissingDirectoryIsReported) {
  TempDir dir;
  const std::string target = dir.file("missing/a.wav");
  const FileResult saved = save(target, pattern(50));
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.step, FileStep::Create);
  EXPECT_EQ(saved.path, target);
  EXPECT_EQ(saved.errorNumber, ENOENT);
}

// A write that fails half-way, or a sync that fails (a disk that cannot keep the data), is a
// failed save: the old target stays as it was, with no temporary file behind, and nothing is
// renamed before the data is on the disk. The write fails as it does for every user when the
// process may write no file beyond a limit.
struct FailureCase {
  const char* name;
  FileStep step;
  int errorNumber;
  FileResult (*saveFailing)(const std::string& target);
};

class ReplaceFileFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReplaceFileFailures, KeepTheOldTarget) {
  TempDir dir;
  const Bytes old = pattern(300, 5);
  writeFile(dir.file("a.wav"), old);
  const FileResult result = GetParam().saveFailing(dir.file("a.wav"));

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.step, GetParam().step);
  EXPECT_EQ(result.errorNumber, GetParam().errorNumber);
  EXPECT_EQ(result.path, dir.file("a.wav"));
  EXPECT_EQ(readFile(dir.file("a.wav")), old);
  EXPECT_EQ(namesIn(dir.dir()), std::vector<std::string>{"a.wav"});
}

INSTANTIATE_TEST_SUITE_P(Steps, ReplaceFileFailures,
                         ::testing::Values(FailureCase{"Write", FileStep::Write, EFBIG,
                                                       [](const std::string& target) {
                                                         FileSizeLimit limit(4096);
                                                         return save(target, pattern(200000));
                                                       }},
                                           FailureCase{"Sync", FileStep::Sync, EIO,
                                                       [](const std::string& target) {
                                                         FailingSync failing(EIO);
                                                         return save(target, pattern(200));
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saving through a symbolic link replaces the file it names; the link stays a link.
struct LinkCase {
  const char* name;
  const char* linkText;  // what a.wav points to
  const char* file;      // the file that must get the content
  bool fileExists;
};

class ReplaceFileLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ReplaceFileLinks, ReplaceTheLinkedFile) {
  const LinkCase& c = GetParam();
  TempDir dir;
  std::filesystem::create_directories(dir.file("sub/deep"));
  std::string linkText = c.linkText;
  if (linkText.front() == '/') linkText = dir.dir() + linkText.substr(1);
  ASSERT_EQ(::symlink(linkText.c_str(), dir.file("a.wav").c_str()), 0);
  ASSERT_EQ(::symlink("real.wav", dir.file("sub/hop.wav").c_str()), 0);
  ASSERT_EQ(::symlink("sub/deep", dir.file("folder").c_str()), 0);
  if (c.fileExists) writeFile(dir.file(c.file), Bytes(20, 7));

  const Bytes content = pattern(64);
  ASSERT_TRUE(save(dir.file("a.wav"), content).ok);
  EXPECT_TRUE(S_ISLNK(statOf(dir.file("a.wav")).st_mode));
  EXPECT_EQ(readFile(dir.file(c.file)), content);
  EXPECT_EQ(readFile(dir.file("a.wav")), content);
}

INSTANTIATE_TEST_SUITE_P(
    Links, ReplaceFileLinks,
    ::testing::Values(LinkCase{"Relative", "sub/real.wav", "sub/real.wav", true},
                      LinkCase{"Absolute", "/sub/real.wav", "sub/real.wav", true},
                      LinkCase{"ThroughTwoLinks", "sub/hop.wav", "sub/real.wav", true},
                      // As the system goes: ".." after a linked folder is the parent of its target.
                      LinkCase{"UpFromALinkedFolder", "folder/../hop.wav", "sub/real.wav", true},
                      LinkCase{"ToAFileStillToBeMade", "sub/real.wav", "sub/real.wav", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFile, ALoopOfLinksIsReported) {
  TempDir dir;
  ASSERT_EQ(::symlink("b.wav", dir.file("a.wav").c_str()), 0);
  ASSERT_EQ(::symlink("a.wav", dir.file("b.wav").c_str()), 0);
  const FileResult saved = save(dir.file("a.wav"), pattern(8));
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.step, FileStep::FollowLink);
  EXPECT_EQ(saved.errorNumber, ELOOP);
}

// The replaced file keeps its permission bits, and its owner and group where the system
// allows (root may give a file to anyone).
class ReplaceFileModes : public ::testing::TestWithParam<mode_t> {};

TEST_P(ReplaceFileModes, KeepTheOldFilesPermissions) {
  TempDir dir;
  const std::string target = dir.file("a.wav");
  writeFile(target, pattern(10));
  const OtherUser other = otherUser();
  const bool root = ::geteuid() == 0;
  // The owner first: a change of owner clears the set-id bits.
  if (root) {
    ASSERT_EQ(::chown(target.c_str(), other.uid, other.gid), 0);
  }
  ASSERT_EQ(::chmod(target.c_str(), GetParam()), 0);
  ASSERT_EQ(statOf(target).st_mode & 07777, GetParam());

  ASSERT_TRUE(save(target, pattern(30, 2)).ok);
  const struct stat info = statOf(target);
  EXPECT_EQ(info.st_mode & 07777, GetParam());
  if (root) {
    EXPECT_EQ(info.st_uid, other.uid);
    EXPECT_EQ(info.st_gid, other.gid);
  }
  EXPECT_EQ(readFile(target), pattern(30, 2));
}

// The set-user-id, set-group-id and sticky bits too.
INSTANTIATE_TEST_SUITE_P(Modes, ReplaceFileModes,
                         ::testing::Values(0600, 0640, 0664, 0755, 04755, 02755, 01644, 06711));

// A file the user may not write is refused and left as it is, though the directory would
// allow replacing it.
TEST(ReplaceFile, RefusesAFileTheUserMayNotWrite) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.dir().c_str(), 0777), 0);
  const std::string target = dir.file("a.wav");
  const Bytes old = pattern(40, 3);
  writeFile(target, old);
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(target.c_str(), otherUser().uid, otherUser().gid), 0);
  }

  const int outcome = asOtherUser([&] {
    const FileResult saved = save(target, pattern(80));
    if (saved.ok) return 1;
    if (saved.step != FileStep::Open || saved.errorNumber != EACCES || saved.path != target)
      return 2;
    return 0;
  });
  EXPECT_EQ(outcome, 0) << "1: replaced, 2: another failure than the refusal";
  EXPECT_EQ(readFile(target), old);
  EXPECT_EQ(namesIn(dir.dir()), std::vector<std::string>{"a.wav"});
}

// What cannot be replaced whole without changing more than the one file is refused: a file
// with a second name (the names would part), a directory, a named pipe.
struct RefusalCase {
  const char* name;
  void (*make)(const std::string& target, const std::string& dir);
};

class ReplaceFileRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReplaceFileRefusals, LeaveTheTargetAsItIs) {
  TempDir dir;
  const std::string target = dir.file("a.wav");
  GetParam().make(target, dir.dir());
  const struct stat before = statOf(target);
  const std::vector<std::string> names = namesIn(dir.dir());

  const FileResult saved = save(target, pattern(16));
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.step, FileStep::Refuse);
  EXPECT_NE(saved.refusal, FileRefusal::None);
  const struct stat after = statOf(target);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(namesIn(dir.dir()), names);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReplaceFileRefusals,
    ::testing::Values(
        RefusalCase{"HardLink",
                    [](const std::string& target, const std::string& dir) {
                      writeFile(target, pattern(12));
                      ::link(target.c_str(), (dir + "b.wav").c_str());
                    }},
        RefusalCase{"Directory", [](const std::string& target,
                                    const std::string&) { ::mkdir(target.c_str(), 0755); }},
        RefusalCase{"NamedPipe", [](const std::string& target,
                                    const std::string&) { ::mkfifo(target.c_str(), 0644); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The temporary name does not grow with the target's: a name as long as the file system
// allows can be saved.
TEST(ReplaceFile, ANameOfTheLongestLengthCanBeSaved) {
  TempDir dir;
  const std::string target = dir.file(std::string(251, 'n') + ".wav");
  ASSERT_TRUE(save(target, pattern(20)).ok);
  EXPECT_EQ(readFile(target), pattern(20));
}

// A temporary file of ours that no save holds was left by a save that was cut short; one
// that a running save holds is not touched, nor a file that only looks alike.
TEST(ReplaceFile, RemovesTemporariesLeftByCutShortSaves) {
  TempDir dir;
  const std::string left = dir.file(std::string(ReplacementPrefix) + "Ab12Cd");
  const std::string held = dir.file(std::string(ReplacementPrefix) + "Ef34Gh");
  const std::string other = dir.file(std::string(ReplacementPrefix) + "notours.txt");
  for (const std::string& path : {left, held, other}) writeFile(path, pattern(5));
  const int holder = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  ASSERT_TRUE(save(dir.file("a.wav"), pattern(9)).ok);
  ::close(holder);
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(held));
  EXPECT_TRUE(std::filesystem::exists(other));
}

}  // namespace
}  // namespace marivel::testing
