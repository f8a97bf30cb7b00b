// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The per-user data directory follows XDG_DATA_HOME only when it is an absolute path, as
// the XDG base directory rules say; a relative one is ignored as an unset one is, and
// nothing is made relative to the working directory.
enum class DataPlace { DataHome, Home, Temporary };

struct DataHomeCase {
  const char* name;
  const char* dataHome;  // "=" for the test's absolute directory, nullptr for none
  const char* home;      // the same
  DataPlace expected;
};

class UserDataDirectories : public ::testing::TestWithParam<DataHomeCase> {};

TEST_P(UserDataDirectories, FollowOnlyAbsolutePaths) {
  const DataHomeCase& c = GetParam();
  TempDir data, home, temporary, working;
  const auto value = [](const char* given, const TempDir& dir) -> std::optional<std::string> {
    if (given == nullptr) return std::nullopt;
    // As HOME and XDG_DATA_HOME are usually written: without a trailing separator.
    return std::string(given) == "=" ? dir.dir().substr(0, dir.dir().size() - 1)
                                     : std::string(given);
  };
  ScopedEnvironment xdg("XDG_DATA_HOME", value(c.dataHome, data)),
      user("HOME", value(c.home, home)), tmp("TMPDIR", temporary.dir());
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(working.dir());
  const std::string chosen = userDataDirectory();
  std::filesystem::current_path(before);

  switch (c.expected) {
    case DataPlace::DataHome:
      EXPECT_EQ(chosen, data.file("marivel/"));
      break;
    case DataPlace::Home:
      EXPECT_EQ(chosen, home.file(".local/share/marivel/"));
      break;
    case DataPlace::Temporary:
      EXPECT_EQ(chosen.rfind(temporary.dir(), 0), 0u) << chosen;
      break;
  }
  EXPECT_TRUE(std::filesystem::is_empty(working.dir())) << "made beside the working directory";
}

INSTANTIATE_TEST_SUITE_P(
    Environments, UserDataDirectories,
    ::testing::Values(DataHomeCase{"Absolute", "=", "=", DataPlace::DataHome},
                      DataHomeCase{"Relative", "data-home", "=", DataPlace::Home},
                      DataHomeCase{"Empty", "", "=", DataPlace::Home},
                      DataHomeCase{"Unset", nullptr, "=", DataPlace::Home},
                      DataHomeCase{"RelativeHomeToo", "data-home", "home", DataPlace::Temporary}),
    [](const auto& info) { return std::string(info.param.name); });

// What the program at path prints: the probe tells its program directory.
std::optional<std::string> outputOf(const std::string& path) {
  FILE* pipe = ::popen(("'" + path + "'").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[256];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  return ::pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

// Where a program keeps its files, by where it lies: beside itself in a build tree or a
// portable copy that it may write; in the per-user data directory when it is installed
// (bin/ beside share/marivel/, even where it could write beside itself), when it may not
// write beside itself, and when others may.
struct LayoutCase {
  const char* name;
  bool installed;
  mode_t programDirMode;
  bool besideItself;
};

class ProgramLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ProgramLayouts, DecideWhereTheProgramKeepsItsFiles) {
  const LayoutCase& c = GetParam();
  namespace fs = std::filesystem;
  TempDir prefix;
  const std::string bin = prefix.file("bin"), data = prefix.file("data");
  const std::string program = bin + "/probe", answer = prefix.file("answer");
  fs::create_directories(bin);
  fs::create_directories(data);
  if (c.installed) fs::create_directories(prefix.file("share/marivel"));
  fs::copy_file(MARIVEL_PROGRAM_DIR_PROBE, program);
  // Run as another user than root, whom no permission keeps from writing.
  if (::geteuid() == 0) {
    for (const std::string& path : {prefix.dir(), bin, data, program})
      ASSERT_EQ(::chown(path.c_str(), otherUser().uid, otherUser().gid), 0) << path;
  }
  ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(bin.c_str(), c.programDirMode), 0);

  const int outcome = asOtherUser([&] {
    ScopedEnvironment own("MARIVEL_PROGRAM_DIR", std::nullopt), xdg("XDG_DATA_HOME", data);
    const std::optional<std::string> told = outputOf(program);
    if (!told) return 1;
    writeFile(answer, std::vector<std::uint8_t>(told->begin(), told->end()));
    return 0;
  });
  ::chmod(bin.c_str(), 0755);
  ASSERT_EQ(outcome, 0) << "the program did not run";
  const std::vector<std::uint8_t> told = readFile(answer);
  EXPECT_EQ(std::string(told.begin(), told.end()), c.besideItself ? bin + "/" : data + "/marivel/");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProgramLayouts,
                         ::testing::Values(LayoutCase{"PortableCopy", false, 0755, true},
                                           LayoutCase{"Installed", true, 0755, false},
                                           LayoutCase{"Unwritable", false, 0555, false},
                                           LayoutCase{"OthersMayWrite", false, 0777, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marivel::testing
