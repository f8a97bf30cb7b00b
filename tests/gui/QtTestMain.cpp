// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "gui/Application.h"
#include "support/TempDir.h"

namespace {

// The tests' run: the settings' directory and the QApplication are gone when it returns.
int runTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Window tests need no display (test discovery runs without the tests' environment).
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The window keeps its settings here, never in the user's own.
  const marivel::testing::TempDir config;
  ::setenv("XDG_CONFIG_HOME", config.dir().c_str(), 1);
  // --lang CODE, --scale FACTOR, --style NAME: what a test program runs in, given on its
  // command line (ctest gives each discovered test one environment variable at most). The
  // language is Japanese unless asked; never the user's remembered choice.
  marivel::Language language = marivel::Language::Japanese;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--lang")
      language = marivel::languageNamed(value).value_or(marivel::Language::Japanese);
    else if (option == "--scale")
      ::setenv("QT_SCALE_FACTOR", value.c_str(), 1);
    else if (option == "--style")
      ::setenv("QT_STYLE_OVERRIDE", value.c_str(), 1);
  }
  QApplication app(argc, argv);
  marivel::setUpApplication(language);
  return RUN_ALL_TESTS();
}

}  // namespace

// As the window program ends: after a PLAY, the sound server's client must not be torn down
// by a static destructor.
int main(int argc, char** argv) { marivel::endProcess(runTests(argc, argv)); }
