// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "app/Settings.h"

namespace marivel {

// The groups whose result has a Test of its own.
enum class TestGroup { None, Length, CurveEdit, Conversion };

// Play on change: after a change that makes a group's built result stale, that group's
// Test runs by itself once the changes have settled, so that shaping a sound becomes a
// loop of draw and hear. Off unless the user turns it on; the choice is kept.
class PlayOnChange {
 public:
  // How long the inputs must rest before the Test runs.
  static constexpr int SettleMilliseconds = 150;

  explicit PlayOnChange(Settings& settings);

  bool enabled() const { return enabled_; }
  void toggle();
  // An input of group changed; nothing waits while the choice is off.
  void changed(TestGroup group);
  // Counts the changes that wait, so that the window can start the wait anew on each.
  std::uint64_t changes() const { return changes_; }
  TestGroup pending() const { return pending_; }
  // The inputs have rested: the group whose Test runs now, or None. Nothing runs during a
  // drag; the change keeps waiting for its end.
  TestGroup settle(bool dragging);

 private:
  Settings& settings_;
  bool enabled_;
  TestGroup pending_ = TestGroup::None;
  std::uint64_t changes_ = 0;
};

}  // namespace marivel
