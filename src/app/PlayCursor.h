// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>

#include "document/SoundSlot.h"

namespace marivel {

// Where playback stands: the position of whatever plays, and the overview column of the
// cursor while the current sound plays. Followed from the audio sink's processed time.
class PlayCursor {
 public:
  // PLAY started on current; its cursor runs over the overview while current stays the
  // sound that plays.
  void startedCurrent(const SoundSlot& current);
  // A Test plays another sound: no cursor, but a position.
  void startedOther();
  // The sink's processed time now (none: nothing plays); columns: the overview's width.
  // True when what is shown changed.
  bool follow(std::optional<double> seconds, const SoundSlot& current, int columns);

  std::optional<double> seconds() const { return seconds_; }
  std::optional<int> column() const { return column_; }

 private:
  bool current_ = false;
  std::int32_t sampleCount_ = 0;
  std::uint32_t rate_ = 0;
  std::optional<double> seconds_;
  std::optional<int> column_;
};

}  // namespace marivel
