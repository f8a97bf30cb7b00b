// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Accessibility.h"
#include "app/PlayCursor.h"
#include "app/SelectionMarkers.h"
#include "canvas/RgbImage.h"
#include "detail/SampleSummary.h"
#include "detail/Sonogram.h"
#include "detail/WaveformView.h"
#include "document/PreviewCycle.h"

namespace marivel {

// A mark on an axis of the detail view: the picture's column (or row) and what it reads.
struct AxisTick {
  int at = 0;
  std::string text;
};

// The detail view: the current sound at any zoom, from the whole sound down to single
// samples, as a waveform or as a sonogram, in a window of its own. It follows the
// current sound: its summary, sonogram and picture are made again when they are next
// read after the sound changed. The selection stays the markers'; a press or a drag in the
// view moves a marker to the overview's column for the sample under the pointer.
class DetailView {
 public:
  enum class Mode { Waveform, Sonogram };
  static constexpr int FftSizes[] = {256, 512, 1024, 2048, 4096};
  // The fewest samples the view spreads over its width, at the closest zoom.
  static constexpr std::int64_t FewestSamples = 8;

  DetailView(const PreviewCycle& preview, const SelectionMarkers& markers,
             const PlayCursor& cursor);

  bool shown() const { return shown_; }
  void toggleShown() { shown_ = !shown_; }
  void hide() { shown_ = false; }
  // The current sound is about to change: a notice about the last one goes.
  void soundChanging() {
    soundStale_ = true;
    notice_.clear();
  }

  // The picture's size in pixels (each at least 1).
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // What the view shows of the current sound; how many samples that has.
  ViewSpan span() const;
  std::int64_t sampleCount() const;
  // Twice as close (or as far), keeping the sample at column where it is.
  void zoomIn(int column);
  void zoomOut(int column);
  void showWholeSound();
  void zoomToSelection();
  // The view's first sample, kept within the sound.
  void scrollTo(std::int64_t first);

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  int fftSize() const { return fftSize_; }
  // One of FftSizes.
  void setFftSize(int size);

  const RgbImage& picture() const;
  const SampleSummary& summary() const;
  const Sonogram& sonogram() const;

  // The view's columns of the markers' selection, and of the play cursor while the current
  // sound plays; none where they lie outside the view.
  std::optional<ColumnSpan> selectionColumns() const;
  std::optional<int> cursorColumn() const;

  // The overview column that stands for the sample under column x of the view. Where that
  // column's sample is another, the notice tells that the view cannot take a finer point.
  int overviewColumnAt(int x);
  const std::string& notice() const { return notice_; }

  // Marks at least minSpacing pixels apart: seconds along the bottom; hertz up the side in
  // the sonogram.
  std::vector<AxisTick> timeTicks(int minSpacing) const;
  std::vector<AxisTick> frequencyTicks(int minSpacing) const;
  // What assistive technology reads: the time the view shows and the selection.
  AccessibleValue accessibleValue() const;

 private:
  // Makes the summary again after the sound changed, and fits the view to the new sound.
  void follow() const;
  void setSpan(ViewSpan span);
  void zoomTo(std::int64_t count, int column);
  SampleRange marked() const;

  const PreviewCycle& preview_;
  const SelectionMarkers& markers_;
  const PlayCursor& cursor_;
  bool shown_ = false;
  int width_ = 800;
  int height_ = 200;
  Mode mode_ = Mode::Waveform;
  int fftSize_ = 1024;
  std::string notice_;
  // Made when read: the sound as last followed, what the view shows of it, its pictures.
  mutable bool soundStale_ = true;
  mutable bool pictureStale_ = true;
  mutable ViewSpan span_;
  mutable SampleSummary summary_;
  mutable std::optional<Sonogram> sonogram_;
  mutable RgbImage picture_;
};

}  // namespace marivel
