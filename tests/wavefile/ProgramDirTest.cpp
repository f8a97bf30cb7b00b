// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/OtherUser.h"
#include "support/TempDir.h"
#include "wavefile/ProgramDir.h"

namespace marivel::testing {
namespace {

// Sets an environment variable (or unsets it, given none) for the test's life.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// MARIVEL_PROGRAM_DIR is taken unless other users could put files of theirs into it
// without the sticky bit that keeps them from replacing ours.
struct DirectoryCase {
  mode_t mode;
  bool taken;
};

class ProgramDirectoryModes : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(ProgramDirectoryModes, OnlyADirectoryOthersCannotTamperWith) {
  TempDir dir, data;
  ASSERT_EQ(::chmod(dir.dir().c_str(), GetParam().mode), 0);
  ScopedEnvironment program("MARIVEL_PROGRAM_DIR", dir.dir());
  ScopedEnvironment xdg("XDG_DATA_HOME", data.dir());
  const std::string chosen = programDirectory();
  EXPECT_EQ(chosen == dir.dir(), GetParam().taken) << chosen;
  if (!GetParam().taken) {
    EXPECT_EQ(chosen, data.file("marivel/"));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ProgramDirectoryModes,
                         ::testing::Values(DirectoryCase{0700, true}, DirectoryCase{0755, true},
                                           DirectoryCase{01777, true}, DirectoryCase{0777, false},
                                           DirectoryCase{0775, false}));

// Nor is one that a writer reaches only through another user's link in a folder that others
// can write, or one of another user's, who may change it whatever its mode says.
TEST(ProgramDirectory, NeverThroughAnotherUsersLinkNorInTheirDirectory) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
  TempDir open, real, data;
  ASSERT_EQ(::chmod(open.dir().c_str(), 0777), 0);
  const std::string link = open.file("program");
  ASSERT_EQ(::symlink(real.dir().c_str(), link.c_str()), 0);
  ScopedEnvironment program("MARIVEL_PROGRAM_DIR", link + "/");
  ScopedEnvironment xdg("XDG_DATA_HOME", data.dir());
  const uid_t other = otherUser().uid;
  struct Case {
    uid_t linkOwner, dirOwner;
    bool taken;
  };
  for (const Case& c : {Case{0, 0, true}, Case{other, 0, false}, Case{0, other, false}}) {
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, uid_t(-1)), 0);
    ASSERT_EQ(::chown(real.dir().c_str(), c.dirOwner, uid_t(-1)), 0);
    const std::string chosen = programDirectory();
    EXPECT_EQ(chosen, c.taken ? link + "/" : data.file("marivel/"))
        << "link " << c.linkOwner << ", directory " << c.dirOwner;
  }
}

// Without HOME and XDG_DATA_HOME the files go to a directory of this user's own under the
// temporary directory, mode 0700; one that another user made first under that name is
// never used.
TEST(ProgramDirectory, WithoutAHomeIsPrivateEvenWhenAnotherUserCameFirst) {
  TempDir temporary;
  ASSERT_EQ(::chmod(temporary.dir().c_str(), 01777), 0);
  ScopedEnvironment home("HOME", std::nullopt), xdg("XDG_DATA_HOME", std::nullopt),
      tmp("TMPDIR", temporary.dir());
  const std::string usual = temporary.file("marivel-" + std::to_string(::geteuid()));
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(asOtherUser([&] { return ::mkdir(usual.c_str(), 0777) == 0 ? 0 : 1; }), 0);
    ::chmod(usual.c_str(), 0777);  // not narrowed by the other user's umask
  }
  for (int run = 0; run < 2; ++run) {
    const std::string chosen = userDataDirectory();
    struct stat info {};
    ASSERT_EQ(::lstat(chosen.c_str(), &info), 0) << chosen;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, ::geteuid()) << chosen;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << chosen;
    EXPECT_EQ(chosen.rfind(temporary.dir(), 0), 0u) << chosen;
    if (root) {
      EXPECT_NE(chosen, usual + "/");
    }
  }
}

}  // namespace
}  // namespace marivel::testing
