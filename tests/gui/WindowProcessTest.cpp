// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The window program as a user starts it, under limits a shell may give it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <initializer_list>
#include <utility>

#include "support/TempDir.h"
#include "support/UnwrittenPipe.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// The window program on Qt's offscreen platform with its own program directory, and what
// else the test sets in its environment.
void prepareWindow(QProcess& window, const TempDir& dir,
                   std::initializer_list<std::pair<const char*, const char*>> more = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("MARIVEL_PROGRAM_DIR", QString::fromStdString(dir.dir()));
  for (const auto& [name, value] : more) environment.insert(name, value);
  window.setProcessEnvironment(environment);
}

// Under a file size limit smaller than the scratch file, the first write at start-up fails
// like a full disk (and is reported when it matters) instead of ending the window.
TEST(WindowProcessTest, AFileSizeLimitDoesNotEndTheWindow) {
  TempDir dir;
  QProcess window;
  prepareWindow(window, dir);
  window.setChildProcessModifier([] {
    rlimit low{5000, 5000};
    ::setrlimit(RLIMIT_FSIZE, &low);
  });
  window.start(MARIVEL_WINDOW_PROGRAM, {});
  ASSERT_TRUE(window.waitForStarted(5000));
  EXPECT_FALSE(window.waitForFinished(2000))
      << "ended with status " << window.exitCode() << ", " << window.exitStatus();
  window.kill();
  window.waitForFinished(5000);
}

// A named pipe in place of the settings file: the window starts from the defaults at once
// instead of waiting for a writer that never comes.
TEST(WindowProcessTest, ANamedPipeForTheSettingsFileDoesNotKeepTheWindowFromStarting) {
  TempDir dir, config;
  ASSERT_EQ(::mkdir(config.file("marivel").c_str(), 0700), 0);
  const UnwrittenPipe pipe(config.file("marivel/marivel.ini"));
  ASSERT_TRUE(pipe.made());
  QProcess window;
  prepareWindow(
      window, dir,
      {{"MARIVEL_QUIT_AFTER_FIRST_PAINT", "1"}, {"XDG_CONFIG_HOME", config.dir().c_str()}});
  window.start(MARIVEL_WINDOW_PROGRAM, {});
  ASSERT_TRUE(window.waitForFinished(20000));
  EXPECT_EQ(window.exitCode(), 0);
  EXPECT_FALSE(pipe.readerWaited());
  EXPECT_TRUE(pipe.stillThere());
}

// What the first paint does without, named by the dynamic loader as it loads libraries: Qt's
// image format plugins (which the first image read through Qt's readers loads, every one)
// and Qt Multimedia (which the player loads at the first PLAY).
TEST(WindowProcessTest, TheFirstPaintLoadsNeitherImagePluginsNorQtMultimedia) {
  TempDir dir;
  QProcess window;
  prepareWindow(window, dir, {{"MARIVEL_QUIT_AFTER_FIRST_PAINT", "1"}, {"LD_DEBUG", "files"}});
  window.start(MARIVEL_WINDOW_PROGRAM, {});
  ASSERT_TRUE(window.waitForFinished(20000));
  ASSERT_EQ(window.exitCode(), 0);
  const QString loaded = QString::fromLocal8Bit(window.readAllStandardError());
  ASSERT_TRUE(loaded.contains("libQt6Widgets")) << "the loader named no library";
  for (const char* library : {"/imageformats/", "libQt6Multimedia", "libpulse"})
    EXPECT_FALSE(loaded.contains(library)) << library << " in\n" << loaded.toStdString();
}

struct CommandLineCase {
  QStringList arguments;
  int status;
  const char* out;  // what standard output starts with
  const char* err;  // what standard error ends with
};

// --help and --version answer on standard output without a display, where a window could
// not even start; a word the program and Qt cannot take is a usage error (status 2) before any
// window shows; after "--" a file's name may start with "-".
TEST(WindowProcessTest, FollowsTheCommandLineConventions) {
  TempDir dir;
  const std::vector<std::uint8_t> silence(2205, 128);
  writeFile(dir.file("-a.wav"), encodeWave(NewSoundFormat, silence.data(), 2205));
  const char* usage = "usage: marivel [--lang ja|en] [FILE]\n";
  const CommandLineCase cases[] = {
      {{"--help"}, 0, "usage: marivel [--lang ja|en] [FILE]\nMarivel: ", ""},
      {{"--lang", "en", "--version"}, 0, "marivel " MARIVEL_VERSION "\n", ""},
      {{"--bogus"}, 2, "", usage},
      {{"-style", "windows", "-a.wav"}, 2, "", usage},
      {{"-style", "windows", "--", "-a.wav"}, 0, "", ""},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcess window;
    // No display for the answers: a window would end the program at once.
    prepareWindow(window, dir,
                  {{"QT_QPA_PLATFORM", c.status == 0 && c.out[0] != '\0' ? "xcb" : "offscreen"},
                   {"DISPLAY", ""},
                   {"WAYLAND_DISPLAY", ""},
                   {"MARIVEL_QUIT_AFTER_FIRST_PAINT", "1"}});
    window.setWorkingDirectory(QString::fromStdString(dir.dir()));
    window.start(MARIVEL_WINDOW_PROGRAM, c.arguments);
    ASSERT_TRUE(window.waitForFinished(20000));
    EXPECT_EQ(window.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(window.exitCode(), c.status);
    const std::string out = window.readAllStandardOutput().toStdString();
    const std::string err = window.readAllStandardError().toStdString();
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
    EXPECT_TRUE(err.ends_with(c.err)) << err;
    if (c.status == 2) {
      EXPECT_NE(err.find("marivel: unknown option"), std::string::npos) << err;
    }
  }
}

// The desktop matches a window to its entry (and so to its icon) by the name the program
// gives itself, on Wayland its app_id: the entry the build installs must have that name.
TEST(WindowProcessTest, TheWindowIsNamedAfterTheDesktopEntryTheBuildInstalls) {
  const QString entry = QGuiApplication::desktopFileName() + ".desktop";
  EXPECT_TRUE(QFileInfo(MARIVEL_DESKTOP_ENTRIES "/" + entry).isFile()) << entry.toStdString();
}

}  // namespace
}  // namespace marivel::testing
