// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/RgbImage.h"
#include "detail/SampleSummary.h"
#include "detail/WaveformView.h"

namespace marivel {

// The quietest level a sonogram tells apart, in decibels below a full-scale sine.
constexpr float SonogramFloor = -100.0f;

// The sonogram, the detail view's spectrogram: a sound's spectrum frame by frame. Frame j is the
// FFT of fftSize samples centred on sample j * hop() (the sound taken as silent beyond its ends)
// under a Hann window, a frame every half window. Each bin's level is in decibels relative to a
// full-scale sine at its frequency, never below SonogramFloor.
class Sonogram {
 public:
  static constexpr int SmallestFftSize = 64;
  static constexpr int LargestFftSize = 8192;

  Sonogram() = default;
  // fftSize: a power of two from SmallestFftSize to LargestFftSize.
  Sonogram(const SampleSummary& sound, int fftSize);

  int fftSize() const { return fftSize_; }
  int hop() const { return fftSize_ / 2; }
  int bins() const { return fftSize_ / 2 + 1; }  // 0 Hz .. half the rate
  std::int64_t frames() const { return frames_; }
  std::int64_t sampleCount() const { return sampleCount_; }
  // The levels of frame (0 .. frames() - 1), bins() of them.
  const float* frame(std::int64_t index) const {
    return levels_.data() + std::size_t(index) * std::size_t(bins());
  }

 private:
  int fftSize_ = 0;
  std::int64_t frames_ = 0;
  std::int64_t sampleCount_ = 0;
  std::vector<float> levels_;
};

// The sonogram's rows on a logarithmic frequency scale: the highest frequency (half the
// rate) at the top row, the lowest (that of the first bin above 0 Hz, at least 20 Hz) at
// the bottom one.
class FrequencyAxis {
 public:
  FrequencyAxis(std::uint32_t rate, int fftSize, int rows);
  double lowest() const { return lowest_; }
  double highest() const { return highest_; }
  // Hertz at a row, fractions included; and the row, as a fraction, of a frequency.
  double frequencyAt(double row) const;
  double rowOf(double hertz) const;

 private:
  double lowest_;
  double highest_;
  int rows_;
};

// The colour of a level: from black at the floor through violet, red and orange to a pale
// yellow at 0 dB.
Rgb sonogramColour(float decibels);

// Draws the span of the sound's sonogram over the whole picture: a column shows the
// loudest level of the frames centred on its samples (the nearest frame where none is), a
// row the loudest of the bins within its band of frequencies (the nearest bin where none is).
void drawSonogram(const Sonogram& sonogram, std::uint32_t rate, ViewSpan span, RgbImage& picture);

}  // namespace marivel
