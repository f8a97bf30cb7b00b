// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "curve/EditWindow.h"
#include "scripted/ScriptedPlatform.h"
#include "scripted/Sha256.h"
#include "support/TempDir.h"

namespace marivel::testing {

// A started main window on the scripted platform, with its own program directory. Its
// state is set as a user sets it, through the controls.
class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }

  // Starts (again) with the given command line; the overview drawn at once, or only when
  // it is read as in marivel-batch.
  void start(std::vector<std::string> arguments, bool overviewOnlyWhenRead = false) {
    ::setenv("MARIVEL_PROGRAM_DIR", dir.dir().c_str(), 1);
    form.reset();
    platform = std::make_unique<ScriptedPlatform>();
    form = std::make_unique<MainForm>(*platform, std::move(arguments));
    if (overviewOnlyWhenRead) form->drawOverviewOnlyWhenRead();
    form->start();
  }

  // A music folder of the test's own, apart from the program directory: where the file
  // dialogs start from now on. With a trailing separator.
  std::string useMusicFolder() {
    std::filesystem::create_directories(dir.file("Music"));
    platform->userMusicFolder = dir.file("Music");
    return dir.file("Music/");
  }

  const SoundSlot& current() const { return form->document().current(); }
  const SoundSlot& work() const { return form->document().built(); }
  BuiltResult state() const { return form->document().builtResult(); }
  std::size_t count(PlatformEvent::Kind kind) const { return platform->eventsOf(kind).size(); }
  const Control& control(const std::string& id) const { return form->controls()[id]; }

  // Overwrites the scratch file, so that a later play or commit shows whether it was rebuilt.
  void spoilScratch() { writeFile(form->preview().scratchPath(), spoil); }
  std::string spoilHash() const { return sha256Hex(spoil.data(), spoil.size()); }
  // What the player read at the last start, or empty before any.
  std::string lastPlayedHash() const {
    const auto plays = platform->eventsOf(PlatformEvent::Kind::Play);
    return plays.empty() ? std::string() : plays.back().sha256;
  }
  const std::vector<std::uint8_t> spoil = {'s', 'p', 'o', 'i', 'l'};

  // Draws the curve's points 0, 1, ... with presses of the right button on the edit
  // window: each press gives its point and all after it the value of its row.
  void drawCurve(const std::vector<std::uint8_t>& values) {
    const int count = form->curveEditor().curve().PointCount;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int x = curveColumn(int(i), count);
      const int y = int(MaxPointValue) - values[i];
      form->mouse("Image2", MouseAction::Down, x, y, MouseButton::Right);
      form->mouse("Image2", MouseAction::Up, x, y, MouseButton::Right);
    }
  }
  void fillCurve(std::uint8_t value) { drawCurve({value}); }

  // Drags the markers over the overview until their left edges stand at left and right:
  // one column at a time, so that the marker meant is always the nearer one.
  void moveMarkers(int left, int right) {
    const Control& first = control("Bevel1");
    const Control& second = control("Bevel2");
    const auto onMarker = [&](int x) {
      return (x >= first.left && x < first.left + first.width) ||
             (x >= second.left && x < second.left + second.width);
    };
    int press = 0;
    while (onMarker(press)) ++press;
    form->mouse("Image1", MouseAction::Down, press, 50, MouseButton::Left);
    for (int x = first.left; x != left;) {
      x += x < left ? 1 : -1;
      form->mouse("Image1", MouseAction::Move, x, 50, MouseButton::None);
    }
    for (int x = second.left + 1; x != right + 1;) {
      x += x < right + 1 ? 1 : -1;
      form->mouse("Image1", MouseAction::Move, x, 50, MouseButton::None);
    }
    form->mouse("Image1", MouseAction::Up, press, 50, MouseButton::Left);
  }

  // The samples the markers stand for now.
  SampleRange markedSamples() const {
    return selectionFromMarkers(form->markers().leftColumn(), form->markers().rightColumn(),
                                current().sampleCount(), control("Image1").width);
  }

  TempDir dir;
  std::unique_ptr<ScriptedPlatform> platform;
  std::unique_ptr<MainForm> form;
};

}  // namespace marivel::testing
