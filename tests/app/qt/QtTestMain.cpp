// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "app/qt/Application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Window tests need no display (test discovery runs without the tests' environment).
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // MARIVEL_LANG=en runs a test program in English; never the user's remembered choice.
  const char* code = std::getenv("MARIVEL_LANG");
  marivel::setUpApplication(
      marivel::languageNamed(code != nullptr ? code : "").value_or(marivel::Language::Japanese));
  return RUN_ALL_TESTS();
}
