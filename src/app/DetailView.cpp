// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/DetailView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "overview/Selection.h"
#include "text/UiText.h"

namespace marivel {

namespace {

// The span moved and sized to lie within a sound of count samples, as close as allowed.
ViewSpan fitted(ViewSpan span, std::int64_t count) {
  // For 5 samples the closest zoom is 5, for 100 it is 8 and for an empty sound 1, so the count
  // never falls to zero and can be divided by.
  const std::int64_t closest = std::clamp<std::int64_t>(count, 1, DetailView::FewestSamples);
  span.count = std::clamp<std::int64_t>(span.count, closest, std::max<std::int64_t>(count, 1));
  // This needs the count already clamped, since the last possible start depends on it: with 100
  // samples, {95, 20} becomes {80, 20}.
  span.first =
      std::clamp<std::int64_t>(span.first, 0, std::max<std::int64_t>(count - span.count, 0));
  return span;
}

// Seconds with the given number of decimals, whatever the locale.
std::string secondsText(double seconds, int decimals) {
  char text[32];
  const auto end =
      std::to_chars(std::begin(text), std::end(text), seconds, std::chars_format::fixed, decimals)
          .ptr;
  return std::string(text, end) + uiString("秒");
}

}  // namespace

DetailView::DetailView(const PreviewCycle& preview, const SelectionMarkers& markers,
                       const PlayCursor& cursor)
    : preview_(preview),
      markers_(markers),
      cursor_(cursor),
      picture_(width_, height_, DetailBackground) {}

// Being const, this works on the mutable members, so plain readers can bring the view up to date.
// Whatever reads span_ or summary_ has to come through here first, or it sees the previous sound.
void DetailView::follow() const {
  if (!soundStale_) return;
  // Taken before summary_ is replaced, because the question is whether the old span covered the
  // old sound.
  const bool whole = span_.first == 0 && span_.count >= summary_.size();
  summary_ = SampleSummary(preview_.current());
  // The old sonogram was made from the old summary; sonogram() builds another when it is next
  // asked for.
  sonogram_.reset();
  soundStale_ = false;
  pictureStale_ = true;
  // A view of the whole sound shows the whole of the next one; a closer view keeps its place.
  span_ = whole ? ViewSpan{0, std::max<std::int64_t>(summary_.size(), 1)}
                : fitted(span_, summary_.size());
}

void DetailView::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  pictureStale_ = true;
}

ViewSpan DetailView::span() const {
  follow();
  return span_;
}

std::int64_t DetailView::sampleCount() const { return summary().size(); }

void DetailView::setSpan(ViewSpan span) {
  follow();
  span = fitted(span, summary_.size());
  if (span == span_) return;
  span_ = span;
  pictureStale_ = true;
}

void DetailView::zoomTo(std::int64_t count, int column) {
  // span_ and summary_ are both read below, so they must belong to the current sound before the
  // sample under the column is looked up.
  follow();
  column = std::clamp(column, 0, width_ - 1);
  // The sample under the column stays there.
  const std::int64_t under = columnSamples(span_, width_, column).begin;
  // The count is limited before the start is worked out; otherwise the start would be reckoned for
  // a zoom the view cannot show and the sample would drift from its column.
  count = fitted({0, count}, summary_.size()).count;
  // With width 800, column 400, sample 4000 under it and a count of 4000, the view starts at 4000
  // - 400 * 4000 / 800 = 2000. The cast makes the product 64 bits wide. Near the ends of the sound
  // setSpan shifts the start, and the sample then moves.
  setSpan({under - std::int64_t(column) * count / width_, count});
}

// Half, rounded up, so that zooming out again comes back to the whole of an odd count.
void DetailView::zoomIn(int column) { zoomTo((span().count + 1) / 2, column); }

void DetailView::zoomOut(int column) { zoomTo(span().count * 2, column); }

void DetailView::showWholeSound() { setSpan({0, std::max<std::int64_t>(sampleCount(), 1)}); }

void DetailView::zoomToSelection() {
  // Marked samples are numbered from 1 with the last one included, while spans start from 0.
  const SampleRange selection = marked();
  const std::int64_t length = std::int64_t(selection.last) - selection.first + 1;
  const std::int64_t count = std::max(length, FewestSamples);
  // A selection shorter than the closest zoom is centred: samples 101 to 103 give length 3 and
  // count 8, so the view starts at 101 - 1 - 5 / 2 = 98.
  setSpan({selection.first - 1 - (count - length) / 2, count});
}

void DetailView::scrollTo(std::int64_t first) { setSpan({first, span().count}); }

void DetailView::setMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  pictureStale_ = true;
}

void DetailView::setFftSize(int size) {
  // A size outside the list is ignored and the present one stays.
  if (std::find(std::begin(FftSizes), std::end(FftSizes), size) == std::end(FftSizes)) return;
  if (size == fftSize_) return;
  // The sonogram is not dropped here: sonogram() compares its size with this one and rebuilds it
  // on a difference.
  fftSize_ = size;
  pictureStale_ = true;
}

const SampleSummary& DetailView::summary() const {
  follow();
  return summary_;
}

const Sonogram& DetailView::sonogram() const {
  follow();
  // It is made from the whole summary, not from the span, so zooming and scrolling reuse it. Only
  // another sound or another FFT size makes a new one.
  if (!sonogram_ || sonogram_->fftSize() != fftSize_) sonogram_.emplace(summary_, fftSize_);
  return *sonogram_;
}

const RgbImage& DetailView::picture() const {
  follow();
  if (!pictureStale_) return picture_;
  // The image is allocated again only for a new size; otherwise the drawing goes into the existing
  // one.
  if (picture_.width() != width_ || picture_.height() != height_)
    picture_ = RgbImage(width_, height_, DetailBackground);
  if (mode_ == Mode::Sonogram)
    drawSonogram(sonogram(), preview_.current().format().nSamplesPerSec, span_, picture_);
  else
    drawWaveform(summary_, span_, picture_);
  pictureStale_ = false;
  return picture_;
}

SampleRange DetailView::marked() const {
  return markers_.markedSamples(preview_.current().sampleCount());
}

std::optional<ColumnSpan> DetailView::selectionColumns() const {
  // span() also brings summary_ up to date, which is why it can be read directly below.
  const ViewSpan shown = span();
  if (summary_.size() == 0) return std::nullopt;
  const SampleRange selection = marked();
  const std::int64_t first = selection.first - 1, last = selection.last - 1;
  const std::int64_t end = shown.first + shown.count;
  if (last < shown.first || first >= end) return std::nullopt;
  // An end outside the view is cut to the edge column, so columnsShowing is asked only about
  // samples within the span. For a span of {100, 50} and samples 90 to 120 counted from 0, left is
  // 0 and right is the last column showing sample 120.
  const int left = first <= shown.first ? 0 : columnsShowing(shown, width_, first).first;
  const int right = last >= end - 1 ? width_ - 1 : columnsShowing(shown, width_, last).last;
  return ColumnSpan{left, right};
}

std::optional<int> DetailView::cursorColumn() const {
  // The overview's cursor is there only while the current sound plays.
  if (!cursor_.column() || !cursor_.seconds()) return std::nullopt;
  const ViewSpan shown = span();
  // Rounded down to the sample being played: 0.5 seconds at 44100 samples per second is index
  // 22050.
  const auto index =
      std::int64_t(std::floor(*cursor_.seconds() * preview_.current().format().nSamplesPerSec));
  if (index < shown.first || index >= shown.first + shown.count) return std::nullopt;
  return columnsShowing(shown, width_, index).first;
}

int DetailView::overviewColumnAt(int x) {
  const ViewSpan shown = span();
  const std::int32_t count = preview_.current().sampleCount();
  if (count <= 0) return 0;
  // The pointer may be dragged past the picture, so x is held to its columns first and the sample
  // to the sound afterwards.
  const std::int64_t index = std::clamp<std::int64_t>(
      columnSamples(shown, width_, std::clamp(x, 0, width_ - 1)).begin, 0, count - 1);
  const int column = columnOfSample(index, count, markers_.columns());
  // The way back from the column to the sample a marker there stands for; it differs from index
  // when several samples share one overview column.
  const std::int64_t taken =
      selectionFromMarkers(column, column, count, markers_.columns()).first - 1;
  // An exact hit clears any earlier notice. The notice counts from 1: index 1234 placed at 1230 is
  // told as samples 1235 and 1231.
  notice_ = taken == index
                ? std::string()
                : uiFormat(
                      "選択の端は概観の列ごとにしか置けないため、%1 サンプル目ではなく %2 "
                      "サンプル目に置きました。",
                      {std::to_string(index + 1), std::to_string(taken + 1)});
  return column;
}

std::vector<AxisTick> DetailView::timeTicks(int minSpacing) const {
  const ViewSpan shown = span();
  const std::uint32_t rate = preview_.current().format().nSamplesPerSec;
  if (rate == 0) return {};
  // The shortest of 1, 2 and 5 times a power of ten that leaves minSpacing between marks.
  const double perColumn = double(shown.count) / width_ / rate;
  // For one second over 800 columns a column is 0.00125 s. With minSpacing 60, a step of 0.05
  // gives 40 columns and is passed over; 0.1 gives 80 and is taken.
  double step = 1e-6;
  for (double decade = 1e-6; decade < 1e3; decade *= 10) {
    step = decade;
    if (decade / perColumn >= minSpacing) break;
    step = 2 * decade;
    if (step / perColumn >= minSpacing) break;
    step = 5 * decade;
    if (step / perColumn >= minSpacing) break;
  }
  // Just enough decimals to tell the marks apart: 1 for a step of 0.2, 2 for 0.05, none from 1 up.
  // The small subtraction keeps a rounding error in the logarithm from adding a decimal at exact
  // powers of ten.
  const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
  std::vector<AxisTick> ticks;
  // Each mark where its time falls, also between the samples of a close view.
  for (auto k = std::int64_t(std::ceil(double(shown.first) / rate / step));; ++k) {
    // Multiplied afresh for each mark, so that rounding errors do not add up along the axis.
    const double seconds = double(k) * step;
    const double offset = seconds * rate - double(shown.first);
    if (offset >= double(shown.count)) break;
    // Rounding can put the first mark a hair before the view's start.
    if (offset < 0) continue;
    const auto at = int(std::lround(offset * width_ / double(shown.count)));
    // A mark just before the end can round to width_, one past the last column.
    ticks.push_back({std::min(at, width_ - 1), secondsText(seconds, decimals)});
  }
  return ticks;
}

std::vector<AxisTick> DetailView::frequencyTicks(int minSpacing) const {
  const std::uint32_t rate = preview_.current().format().nSamplesPerSec;
  if (rate == 0) return {};
  const FrequencyAxis axis(rate, fftSize_, height_);
  static constexpr int hertz[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
  std::vector<AxisTick> ticks;
  for (const int f : hertz) {
    if (f < axis.lowest() || f > axis.highest()) continue;
    const int row = int(std::lround(axis.rowOf(f)));
    // Rows shrink as the frequency rises, so the distance is the last kept row minus this one.
    // After a mark at row 150 with minSpacing 20, row 135 is skipped and row 128 kept.
    if (!ticks.empty() && ticks.back().at - row < minSpacing) continue;
    ticks.push_back(
        {row, f < 1000 ? std::to_string(f) + " Hz" : std::to_string(f / 1000) + " kHz"});
  }
  return ticks;
}

AccessibleValue DetailView::accessibleValue() const {
  return detailViewValue(span(), marked(), preview_.current());
}

}  // namespace marivel
