// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/PlayCursor.h"

#include <cmath>

#include "overview/Selection.h"

namespace marivel {

void PlayCursor::startedCurrent(const SoundSlot& current) {
  current_ = true;
  sampleCount_ = current.sampleCount();
  rate_ = current.format().nSamplesPerSec;
}

void PlayCursor::startedOther() { current_ = false; }

bool PlayCursor::follow(std::optional<double> seconds, const SoundSlot& current, int columns) {
  std::optional<int> column;
  // An Apply or an undo since PLAY put another sound on the overview: no cursor for it.
  const bool same = current_ && current.sampleCount() == sampleCount_ &&
                    current.format().nSamplesPerSec == rate_ && rate_ > 0;
  if (seconds && same) {
    const auto index = std::int64_t(std::floor(*seconds * rate_));
    column = columnOfSample(index, sampleCount_, columns);
  }
  const bool changed = seconds != seconds_ || column != column_;
  seconds_ = seconds;
  column_ = column;
  return changed;
}

}  // namespace marivel
