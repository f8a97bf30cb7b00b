// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptedPlatform.h"
#include "app/TForm1.h"
#include "support/TempDir.h"

namespace marivel::testing {

// A started main window on the scripted platform, with its own program directory.
class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }

  // Starts (again) with the given command line.
  void start(std::vector<std::string> arguments) {
    ::setenv("MARIVEL_PROGRAM_DIR", dir.dir().c_str(), 1);
    form.reset();
    platform = std::make_unique<ScriptedPlatform>();
    form = std::make_unique<TForm1>(*platform, std::move(arguments));
    form->FormCreate();
  }

  const SoundSlot& current() const { return form->document().CurrentSound; }
  const SoundSlot& work() const { return form->document().WorkSound; }
  ScratchState state() const { return form->document().scratchState; }
  std::size_t count(PlatformEvent::Kind kind) const { return platform->eventsOf(kind).size(); }

  TempDir dir;
  std::unique_ptr<ScriptedPlatform> platform;
  std::unique_ptr<TForm1> form;
};

}  // namespace marivel::testing
