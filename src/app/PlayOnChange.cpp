// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/PlayOnChange.h"

namespace marivel {

namespace {
// Holds the group of the latest change until settle() hands it out, once; the choice itself is
// read from the settings at construction and written back on each toggle.
constexpr const char* Key = "playOnChange";
}

PlayOnChange::PlayOnChange(Settings& settings)
    : settings_(settings), enabled_(settings.flag(Key).value_or(false)) {}

void PlayOnChange::toggle() {
  enabled_ = !enabled_;
  settings_.setFlag(Key, enabled_);
  if (!enabled_) pending_ = TestGroup::None;
}

void PlayOnChange::changed(TestGroup group) {
  if (!enabled_ || group == TestGroup::None) return;
  // A newer group replaces the waiting one: Length, then CurveEdit, leaves CurveEdit.
  pending_ = group;
  ++changes_;
}

TestGroup PlayOnChange::settle(bool dragging) {
  if (dragging) return TestGroup::None;
  const TestGroup group = pending_;
  pending_ = TestGroup::None;
  return group;
}

}  // namespace marivel
