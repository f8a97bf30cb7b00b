// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <memory>

#include "gui/MainWindow.h"
#include "support/Servers.h"
#include "support/TempDir.h"

namespace marivel::testing {

// The real window shown on the private X server, with a program directory of its own; the
// test needs the server (support/Servers.h).
class X11WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MARIVEL_NEEDS_SERVER(missingXServer());
    ::setenv("MARIVEL_PROGRAM_DIR", dir.dir().c_str(), 1);
    window = std::make_unique<MainWindow>(std::vector<std::string>{});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override { window.reset(); }

  TempDir dir;
  std::unique_ptr<MainWindow> window;
};

}  // namespace marivel::testing
