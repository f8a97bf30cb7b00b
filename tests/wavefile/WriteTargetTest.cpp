// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "WaveBytes.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"
#include "wavefile/FileReplace.h"

namespace marivel::testing {
namespace {

// Who a file or folder belongs to: the user that runs the tests (root), the other user, or a
// third one that only owns things here.
enum class Who { Root, Other, Third };

uid_t uidOf(Who who) {
  const uid_t other = otherUser().uid;
  return who == Who::Root ? 0 : who == Who::Other ? other : other == 4242 ? 4243 : 4242;
}

gid_t gidOf(Who who) { return who == Who::Root ? 0 : otherUser().gid; }

void giveTo(const std::string& path, Who who) {
  ASSERT_EQ(::lchown(path.c_str(), uidOf(who), gidOf(who)), 0) << path;
}

// How a save through a link ended, as a child process can tell it.
enum Outcome { Followed, RefusedAtTheLink, SomethingElse };

Outcome outcomeOf(const FileResult& saved, const std::string& link) {
  if (saved.ok) return Followed;
  if (saved.step == FileStep::FollowLink && saved.refusal == FileRefusal::ForeignLink &&
      saved.path == link)
    return RefusedAtTheLink;
  return SomethingElse;
}

// A link in a folder that others can write (its group or everyone may write it, or it is
// another user's) is followed only when it is the saver's or root's; the sticky bit does
// not change that. Each case is tried with a link to the file and with a link to its folder.
struct LinkCase {
  const char* name;
  mode_t folderMode;
  Who folderOwner;
  Who linkOwner;
  Who saver;
  bool followed;
};

class LinksInFolders : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinksInFolders, AreFollowedOnlyByTheRule) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
  const LinkCase& c = GetParam();
  for (const bool toFolder : {false, true}) {
    SCOPED_TRACE(toFolder ? "a link to the folder" : "a link to the file");
    TempDir folder, victimDir;
    // The victim: a file of the saver's, in a folder of the saver's that nobody else writes.
    const std::string victim = victimDir.file("important.wav");
    const Bytes precious = pattern(30, 6), fresh = pattern(90);
    writeFile(victim, precious);
    giveTo(victim, c.saver);
    giveTo(victimDir.dir(), c.saver);
    ASSERT_EQ(::chmod(victimDir.dir().c_str(), 0755), 0);

    const std::string link = folder.file(toFolder ? "sub" : "a.wav");
    const std::string target = toFolder ? link + "/important.wav" : link;
    ASSERT_EQ(::symlink(toFolder ? victimDir.dir().c_str() : victim.c_str(), link.c_str()), 0);
    giveTo(link, c.linkOwner);
    giveTo(folder.dir(), c.folderOwner);
    ASSERT_EQ(::chmod(folder.dir().c_str(), c.folderMode), 0);

    const auto attempt = [&] {
      return int(outcomeOf(
          replaceFile(target,
                      [&fresh](ByteSink& sink) { return sink.write(fresh.data(), fresh.size()); }),
          link));
    };
    const int outcome = c.saver == Who::Root ? attempt() : asOtherUser(attempt);
    EXPECT_EQ(outcome, c.followed ? Followed : RefusedAtTheLink);
    EXPECT_EQ(readFile(victim), c.followed ? fresh : precious);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    for (const std::string& dir : {folder.dir(), victimDir.dir()})
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
          << "nothing left beside the link and the file in " << dir;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LinksInFolders,
    ::testing::Values(
        LinkCase{"AnotherUsersLinkInAnOpenFolder", 0777, Who::Root, Who::Other, Who::Root, false},
        LinkCase{"AnotherUsersLinkInAGroupFolder", 0775, Who::Root, Who::Other, Who::Root, false},
        LinkCase{"AnotherUsersLinkInASharedStickyFolder", 01777, Who::Root, Who::Other, Who::Root,
                 false},
        LinkCase{"AnotherUsersLinkInTheirStickyFolder", 01777, Who::Other, Who::Other, Who::Root,
                 false},
        LinkCase{"AnotherUsersLinkInTheirPlainFolder", 0755, Who::Other, Who::Other, Who::Root,
                 false},
        LinkCase{"AThirdUsersLinkInAnOpenFolder", 0777, Who::Root, Who::Third, Who::Other, false},
        LinkCase{"OwnLinkInAnOpenFolder", 0777, Who::Other, Who::Other, Who::Other, true},
        LinkCase{"OwnLinkInAnotherUsersStickyFolder", 01777, Who::Third, Who::Other, Who::Other,
                 true},
        LinkCase{"RootsLinkInAnOpenFolder", 0777, Who::Root, Who::Root, Who::Other, true},
        LinkCase{"AnotherUsersLinkInAPlainFolder", 0755, Who::Root, Who::Other, Who::Root, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marivel::testing
