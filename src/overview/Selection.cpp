// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "overview/Selection.h"

#include <algorithm>
#include <cstdlib>

namespace marivel {

namespace {

std::int32_t sampleAtColumn(int column, std::int32_t sampleCount, int columns) {
  // The product is formed exactly before the division, which truncates toward zero.
  return std::int32_t(std::int64_t(column) * (std::int64_t(sampleCount) - 1) / (columns - 1) + 1);
}

}  // namespace

SampleRange selectionFromMarkers(int left, int right, std::int32_t sampleCount, int columns) {
  return {sampleAtColumn(left, sampleCount, columns), sampleAtColumn(right, sampleCount, columns)};
}

int columnOfSample(std::int64_t index, std::int32_t sampleCount, int columns) {
  // Every column stands for the one sample of a sound that short.
  if (sampleCount <= 1) return columns - 1;
  index = std::clamp<std::int64_t>(index, 0, sampleCount - 1);
  // Column c stands for a sample not after index while c * (count - 1) / (columns - 1) <
  // index + 1, that is c * (count - 1) <= (index + 1) * (columns - 1) - 1.
  const std::int64_t last = ((index + 1) * (columns - 1) - 1) / (std::int64_t(sampleCount) - 1);
  return int(std::min<std::int64_t>(last, columns - 1));
}

MarkerLefts moveNearerMarker(MarkerLefts markers, int x, int columns) {
  x = std::max(std::min(x, columns - 1), 0);
  const int a = markers.left, b = markers.right + 1;
  if (std::abs(a - x) < std::abs(b - x))
    markers.left = x;
  else
    markers.right = x - 1;
  return markers;
}

}  // namespace marivel
