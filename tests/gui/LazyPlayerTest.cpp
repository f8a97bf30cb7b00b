// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <QFileInfo>

#include "gui/LazyPlayer.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// The window's tests run from the program's folder: the library lies where it is installed.
TEST(LazyPlayer, TheInstalledLibraryLiesWhereTheProgramLooks) {
  EXPECT_TRUE(QFileInfo(installedPlayerLibrary()).isFile())
      << installedPlayerLibrary().toStdString();
}

// Without its library the player plays nothing and says so, and stays quiet.
TEST(LazyPlayer, WithoutItsLibraryPlaysNothingAndAnswersFalse) {
  TempDir dir;
  const std::string path = dir.file("a.wav");
  const std::vector<std::uint8_t> silence(100, 128);
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, silence.data(), 100).ok);
  LazyPlayer player(QString::fromStdString(dir.file("libmissing-player.so")));
  EXPECT_FALSE(player.play(path));
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.playedSeconds());
  player.stop();
  EXPECT_FALSE(player.play(path)) << "a second try finds no library either";
}

}  // namespace
}  // namespace marivel::testing
