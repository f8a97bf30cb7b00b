// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/RgbImage.h"
#include "detail/SampleSummary.h"

namespace marivel {

// The stretch of a sound that a detail view shows across its columns: count samples from
// the 0-based sample first.
struct ViewSpan {
  std::int64_t first = 0;
  std::int64_t count = 1;  // > 0
  friend bool operator==(const ViewSpan&, const ViewSpan&) = default;
};

// 0-based samples [begin, end).
struct SampleStretch {
  std::int64_t begin = 0;
  std::int64_t end = 0;
};

// The samples that column (0 .. columns - 1) stands for: the span's samples shared out over
// the columns in exact integer steps, so that neighbouring columns meet without a gap or a
// sample in common. Where the span has fewer samples than columns, each column stands for
// one sample, and a sample for several neighbouring columns.
SampleStretch columnSamples(ViewSpan span, int columns, int column);

// The first and the last column that stand for the 0-based sample index of the span.
struct ColumnSpan {
  int first = 0;
  int last = 0;
  friend bool operator==(const ColumnSpan&, const ColumnSpan&) = default;
};
ColumnSpan columnsShowing(ViewSpan span, int columns, std::int64_t index);

// Each column's lowest and highest sample; a column past the sound's end gets none and is
// left out, so the result may be shorter than columns.
std::vector<LevelRange> columnRanges(const SampleSummary& summary, ViewSpan span, int columns);

// The picture row of a sample value: the highest value at the top row, the lowest at the
// bottom one.
int rowOfLevel(const SampleSummary& summary, std::int32_t level, int rows);

// Colours of the detail view's waveform.
constexpr Rgb DetailBackground = Black;
constexpr Rgb DetailCentreLine = rgb(0, 96, 0);
constexpr Rgb DetailTrace = rgb(120, 255, 80);
// Samples this many columns wide and more are marked with a dot.
constexpr int DottedSampleWidth = 4;

// Draws the span of the sound over the whole picture: where a column stands for several
// samples, a bar from their lowest to their highest value; where a sample stands for
// several columns, a step at its value across them, joined to the next, with a dot on
// samples wide enough to show one.
void drawWaveform(const SampleSummary& summary, ViewSpan span, RgbImage& picture);

}  // namespace marivel
