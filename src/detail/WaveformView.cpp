// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "detail/WaveformView.h"

#include <algorithm>

namespace marivel {

namespace {

// Column c's first sample counted from the span's start: floor(c * count / columns).
std::int64_t startOf(ViewSpan span, int columns, std::int64_t column) {
  // The 64-bit column keeps the product in 64 bits. Column number columns gives count, so the last
  // column ends with the span: 10 samples over 4 columns start at 0, 2, 5 and 7.
  return column * span.count / columns;
}

// The first column whose start, as above, is at least offset: ceil(offset * columns / count).
std::int64_t firstColumnFrom(ViewSpan span, int columns, std::int64_t offset) {
  // 3 samples over 8 columns begin at columns 0, 3 and 6, and offset 3 gives 8, the right edge.
  return (offset * columns + span.count - 1) / span.count;
}

// Needs fewer samples than columns, so that each sample gets at least one column and right is
// above left.
void drawSteps(const SampleSummary& summary, ViewSpan span, RgbImage& picture) {
  const int columns = picture.width(), rows = picture.height();
  const std::int64_t end = std::min(span.first + span.count, summary.size());
  for (std::int64_t index = span.first; index < end; ++index) {
    const std::int64_t offset = index - span.first;
    const int left = int(firstColumnFrom(span, columns, offset));
    const int right = int(firstColumnFrom(span, columns, offset + 1));  // the next one's
    const int row = rowOfLevel(summary, summary.sample(index), rows);
    picture.fillRect(left, row, right, row + 1, DetailTrace);
    // The joint stands in the next sample's first column. For the span's last sample right equals
    // columns, so none is drawn.
    if (index + 1 < summary.size() && right < columns) {
      const int next = rowOfLevel(summary, summary.sample(index + 1), rows);
      picture.fillRect(right, std::min(row, next), right + 1, std::max(row, next) + 1, DetailTrace);
    }
    if (right - left >= DottedSampleWidth) {
      const int centre = (left + right - 1) / 2;
      picture.fillRect(centre - 1, row - 1, centre + 2, row + 2, DetailTrace);
    }
  }
}

}  // namespace

SampleStretch columnSamples(ViewSpan span, int columns, int column) {
  const std::int64_t begin = span.first + startOf(span, columns, column);
  const std::int64_t end = span.first + startOf(span, columns, column + 1);
  // Columns sharing a sample can have equal starts; the maximum gives them that sample rather than
  // an empty stretch.
  return {begin, std::max(end, begin + 1)};
}

ColumnSpan columnsShowing(ViewSpan span, int columns, std::int64_t index) {
  const std::int64_t offset = index - span.first;
  // The last column whose start is not after the sample, and the first that starts at it
  // where one does.
  const std::int64_t last = ((offset + 1) * columns - 1) / span.count;
  // For a sample that starts no column, the search yields the following column: sample 3 of 10
  // over 4 columns gives 2, limited to last = 1.
  const std::int64_t first = std::min(firstColumnFrom(span, columns, offset), last);
  return {int(first), int(last)};
}

std::vector<LevelRange> columnRanges(const SampleSummary& summary, ViewSpan span, int columns) {
  std::vector<LevelRange> ranges;
  ranges.reserve(std::size_t(std::max(columns, 0)));
  for (int column = 0; column < columns; ++column) {
    const SampleStretch stretch = columnSamples(span, columns, column);
    if (stretch.begin < 0 || stretch.begin >= summary.size()) break;
    // A column that straddles the sound's end is cut there; the check above keeps the stretch from
    // being empty, as range requires.
    ranges.push_back(summary.range(stretch.begin, std::min(stretch.end, summary.size())));
  }
  return ranges;
}

int rowOfLevel(const SampleSummary& summary, std::int32_t level, int rows) {
  const std::int64_t above = std::int64_t(summary.highest()) - level;
  // Truncation rounds towards the top row: over 101 rows a 16-bit 0 gives 32767 * 100 / 65535 =
  // 49.
  return int(above * (rows - 1) / (std::int64_t(summary.highest()) - summary.lowest()));
}

void drawWaveform(const SampleSummary& summary, ViewSpan span, RgbImage& picture) {
  const int columns = picture.width(), rows = picture.height();
  picture.fillRect(0, 0, columns, rows, DetailBackground);
  const int centre = rowOfLevel(summary, summary.silence(), rows);
  picture.fillRect(0, centre, columns, centre + 1, DetailCentreLine);
  // With exactly as many samples as columns the bars are used, one sample each.
  if (span.count < columns) return drawSteps(summary, span, picture);
  const std::vector<LevelRange> ranges = columnRanges(summary, span, columns);
  for (std::size_t column = 0; column < ranges.size(); ++column) {
    const int top = rowOfLevel(summary, ranges[column].high, rows);
    const int bottom = rowOfLevel(summary, ranges[column].low, rows);
    // The highest value has the smaller row number; the + 1 keeps a column of equal samples one
    // row tall.
    picture.fillRect(int(column), top, int(column) + 1, bottom + 1, DetailTrace);
  }
}

}  // namespace marivel
