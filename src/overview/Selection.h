// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

namespace marivel {

// The selected samples, 1-based and inclusive.
struct SampleRange {
  std::int32_t first = 1;
  std::int32_t last = 1;
};

// The samples under the marker columns left and right (0 .. columns - 1) of an overview
// that is columns pixels wide (>= 2), for a sound of sampleCount samples. Column c stands
// for sample c * (sampleCount - 1) / (columns - 1) + 1, computed exactly.
SampleRange selectionFromMarkers(int left, int right, std::int32_t sampleCount, int columns);

// The column of an overview columns pixels wide (>= 2) that stands for the sample at 0-based
// index (limited to the sound) of a sound of sampleCount samples: the last column whose
// sample, as above, is not after it.
int columnOfSample(std::int64_t index, std::int32_t sampleCount, int columns);

// The designed left edges of the two marker controls. The right marker's column is one
// right of its left edge.
struct MarkerLefts {
  int left = 0;
  int right = 0;
};

// A drag to column x (anywhere; taken into 0 .. columns - 1) moves the nearer marker there,
// the right one on a tie; the markers never cross.
MarkerLefts moveNearerMarker(MarkerLefts markers, int x, int columns);

}  // namespace marivel
