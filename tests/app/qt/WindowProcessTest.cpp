// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The window program as a user starts it, under limits a shell may give it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "support/TempDir.h"

namespace marivel::testing {
namespace {

// Under a file size limit smaller than the scratch file, the first write at start-up fails
// like a full disk (and is reported when it matters) instead of ending the window.
TEST(WindowProcessTest, AFileSizeLimitDoesNotEndTheWindow) {
  TempDir dir;
  QProcess window;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("MARIVEL_PROGRAM_DIR", QString::fromStdString(dir.dir()));
  window.setProcessEnvironment(environment);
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

// The first paint reads no image file through Qt's readers: the first such read makes Qt load
// every image format plugin, a good part of the start-up. The dynamic loader names each
// library it loads.
TEST(WindowProcessTest, TheFirstPaintLoadsNoImageFormatPlugin) {
  TempDir dir;
  QProcess window;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("MARIVEL_PROGRAM_DIR", QString::fromStdString(dir.dir()));
  environment.insert("MARIVEL_QUIT_AFTER_FIRST_PAINT", "1");
  environment.insert("LD_DEBUG", "files");
  window.setProcessEnvironment(environment);
  window.start(MARIVEL_WINDOW_PROGRAM, {});
  ASSERT_TRUE(window.waitForFinished(20000));
  ASSERT_EQ(window.exitCode(), 0);
  const QString loaded = QString::fromLocal8Bit(window.readAllStandardError());
  ASSERT_TRUE(loaded.contains("libQt6Widgets")) << "the loader named no library";
  EXPECT_FALSE(loaded.contains("/imageformats/")) << loaded.toStdString();
}

}  // namespace
}  // namespace marivel::testing
