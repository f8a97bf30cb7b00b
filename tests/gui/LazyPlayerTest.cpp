// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sndfile.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QScrollBar>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "SoundServerList.h"
#include "WindowFixture.h"
#include "gui/LazyPlayer.h"
#include "gui/QtPlatform.h"
#include "gui/StatusPanel.h"
#include "support/Servers.h"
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

// The desktop's mixer shows the stream PLAY plays, and its client, as Marivel's, with its
// icon and the role under which the server remembers the volume.
const std::map<std::string, std::string> OurProperties = {
    {"application.name", "Marivel"},
    {"application.id", "org.marivel.marivel"},
    {"application.icon_name", "org.marivel.marivel"},
    {"media.role", "music"},
};

using SoundServerNamesTest = WindowFixture;

TEST_F(SoundServerNamesTest, ThePlayedStreamAndItsClientCarryTheProgramsNameIconAndRole) {
  MARIVEL_NEEDS_SERVER(missingSoundServer());
  widget<QScrollBar>("SBlong")->setValue(20);
  QTest::mouseClick(widget("Button7"), Qt::LeftButton);
  QTest::mouseClick(widget("Button3"), Qt::LeftButton);
  ASSERT_TRUE(window->platform().player().isPlaying());
  std::vector<ServerEntry> streams;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !(streams = entriesOfThisProcess("sink-inputs")).empty(); }, 2000));
  const std::vector<ServerEntry> clients = entriesOfThisProcess("clients");
  ASSERT_EQ(streams.size(), 1u);
  ASSERT_FALSE(clients.empty());
  for (const auto& [key, value] : OurProperties) {
    EXPECT_EQ(streams[0][key], value) << "the stream's " << key;
    for (const ServerEntry& client : clients) EXPECT_EQ(client.at(key), value) << "the client's";
  }
}

// What the user gave the sound server's clients in the environment stays as it is; the rest
// is the program's.
TEST(SoundServerNames, ThePropertiesTheUserGaveStayTheUsers) {
  struct Case {
    std::map<std::string, std::string> given;  // the user's environment
    std::vector<std::string> left;             // the keys left to the user
  };
  const Case cases[] = {
      {{}, {}},
      {{{"PULSE_PROP", "media.role=event application.name='My Player'"}},
       {"media.role", "application.name"}},
      {{{"PULSE_PROP_OVERRIDE", "application.icon_name=mine"}}, {"application.icon_name"}},
      {{{"PULSE_PROP_application.id", "mine"}}, {"application.id"}},
      {{{"PULSE_PROP_OVERRIDE_media.role", "game"}}, {"media.role"}},
      // Another key that ends in one of ours, and a value that names one.
      {{{"PULSE_PROP", "my.media.role=x note=application.name"}}, {}},
  };
  const auto variable = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  // This process's own such variables, put back at the end.
  std::map<std::string, std::string> before;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    if (variable.rfind("PULSE_PROP", 0) == 0)
      before[variable.substr(0, variable.find('='))] = variable.substr(variable.find('=') + 1);
  }
  const auto clear = [] {
    for (const std::string name : {"PULSE_PROP", "PULSE_PROP_OVERRIDE"}) {
      ::unsetenv(name.c_str());
      for (const auto& property : OurProperties) {
        ::unsetenv((name + "_" + property.first).c_str());
      }
    }
  };
  for (const Case& c : cases) {
    clear();
    for (const auto& [name, value] : c.given) ::setenv(name.c_str(), value.c_str(), 1);
    nameTheSoundServerClient();
    for (const auto& [key, value] : OurProperties) {
      // The program's own value, or the user's (none where the user gave it elsewhere).
      const std::string overriding = "PULSE_PROP_OVERRIDE_" + key;
      std::optional<std::string> want = value;
      if (std::ranges::find(c.left, key) != c.left.end())
        want = c.given.contains(overriding) ? c.given.at(overriding) : std::optional<std::string>();
      EXPECT_EQ(variable(overriding), want) << key;
    }
    for (const auto& [name, value] : c.given) EXPECT_EQ(variable(name), value) << name;
  }
  clear();
  for (const auto& [name, value] : before) ::setenv(name.c_str(), value.c_str(), 1);
}

// Runs in a child process, where no sound server answers: PLAY says in the status bar that
// nothing could be played, and the PLAYs after it say it no more. Whether it did.
bool saidOnceThatNothingCouldBePlayed() {
  const TempDir runtime, program;
  ::setenv("XDG_RUNTIME_DIR", runtime.dir().c_str(), 1);
  ::setenv("PULSE_SERVER", ("unix:" + runtime.file("none")).c_str(), 1);
  ::setenv("MARIVEL_PROGRAM_DIR", program.dir().c_str(), 1);
  MainWindow window({});
  window.show();
  QStringList said;
  QObject::connect(window.statusPanel(), &QStatusBar::messageChanged, [&said](const QString& text) {
    if (!text.isEmpty()) said.push_back(text);
  });
  QTest::mouseClick(window.control("Button3"), Qt::LeftButton);
  const QString once = QString::fromUtf8("音を再生できません。サウンドサーバーが応答しません。");
  const bool shown = window.statusPanel()->currentMessage() == once;
  window.statusPanel()->clearMessage();  // as its time runs out
  for (int i = 0; i < 2; ++i) QTest::mouseClick(window.control("Button3"), Qt::LeftButton);
  if (shown && said == QStringList{once} && window.statusPanel()->currentMessage().isEmpty())
    return true;
  std::cerr << "the status bar said: " << said.join(" | ").toStdString() << "\n";
  return false;
}

TEST(NoSoundServerTest, PlaySaysOnceInTheStatusBarThatNothingCouldBePlayed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(endWindowChild(saidOnceThatNothingCouldBePlayed() ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace marivel::testing
