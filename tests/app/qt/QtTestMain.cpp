// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/qt/Application.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Window tests need no display (test discovery runs without the tests' environment).
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The window keeps its settings here, never in the user's own.
  const marivel::testing::TempDir config;
  ::setenv("XDG_CONFIG_HOME", config.dir().c_str(), 1);
  QApplication app(argc, argv);
  marivel::setUpApplication();
  return RUN_ALL_TESTS();
}
