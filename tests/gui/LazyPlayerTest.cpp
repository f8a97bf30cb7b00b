// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sndfile.h>

#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "WindowFixture.h"
#include "gui/LazyPlayer.h"
#include "gui/QtPlatform.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using ::testing::HasSubstr;

// The window's tests run from the program's folder: the library lies where it is installed.
TEST(LazyPlayer, TheInstalledLibraryLiesWhereTheProgramLooks) {
  EXPECT_TRUE(QFileInfo(installedPlayerLibrary()).isFile())
      << installedPlayerLibrary().toStdString();
}

// Where the last loadable segment of the ELF file at path ends.
std::uint64_t loadedBytes(const std::string& path) {
  const std::vector<std::uint8_t> bytes = readFile(path);
  ElfW(Ehdr) header;
  std::memcpy(&header, bytes.data(), sizeof header);
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD)
      end = std::max<std::uint64_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

// A library that is missing, cut short (which the dynamic loader would map past the end of
// its file) or without the player's entry point plays nothing and does not end the program;
// the user is told once why playback is unavailable, and each PLAY beeps.
class PlayerLibraryWindowTest : public WindowFixture {
 protected:
  std::string soundFile() const {
    const std::string path = dir.file("a.wav");
    const std::vector<std::uint8_t> silence(100, 128);
    EXPECT_TRUE(writeWaveFile(path, NewSoundFormat, silence.data(), 100).ok);
    return path;
  }
};

TEST_F(PlayerLibraryWindowTest, AnUnusableLibraryIsSaidOnceAndEveryPlayBeeps) {
  // The installed library cut in the middle of what the loader maps (a debug build's file
  // ends in much that it does not).
  const std::string truncated = dir.file("truncated.so");
  std::filesystem::copy_file(installedPlayerLibrary().toStdString(), truncated);
  std::filesystem::resize_file(truncated, loadedBytes(truncated) / 2);
  Dl_info sndfile{};
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(&sf_version_string), &sndfile), 0);
  struct Case {
    std::string library;
    PlayerLibraryProblem problem;
    const char* said;
  };
  const Case cases[] = {
      {dir.file("missing.so"), PlayerLibraryProblem::Missing, "再生用のライブラリがありません。"},
      {truncated, PlayerLibraryProblem::Truncated, "再生用のライブラリが途中で切れています。"},
      {sndfile.dli_fname, PlayerLibraryProblem::NoEntry, "入口 marivel_create_player がありません"},
  };
  const std::string sound = soundFile();
  for (const Case& c : cases) {
    LazyPlayer player(QString::fromStdString(c.library));
    EXPECT_FALSE(player.play(sound)) << c.library;
    EXPECT_EQ(player.problem(), c.problem) << c.library;
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.playedSeconds());

    QtPlatform platform(*window, QString::fromStdString(c.library));
    QStringList said;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&said] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said.push_back(box->text());
        box->done(0);
      }
    });
    answer.start(5);
    for (int i = 0; i < 3; ++i) platform.play(sound);
    ASSERT_EQ(said.size(), 1) << c.library << ": said once, whatever the number of PLAYs";
    EXPECT_THAT(said.front().toStdString(), HasSubstr(c.library));
    EXPECT_THAT(said.front().toStdString(), HasSubstr(c.said));
    EXPECT_THAT(said.front().toStdString(), HasSubstr("音を再生できません。"));
  }
}

}  // namespace
}  // namespace marivel::testing
