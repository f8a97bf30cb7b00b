// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "detail/Sonogram.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>

namespace marivel {

namespace {

// Lets the unique_ptr free the transform state even when a later allocation in the constructor
// throws.
struct FftFree {
  void operator()(kiss_fftr_state* state) const { kiss_fftr_free(state); }
};

// The frames' bins a column shows: those centred on its samples, or the nearest one.
struct Range {
  std::int64_t first = 0;
  std::int64_t last = 0;  // inclusive
};

// Frame j is centred on sample j * hop, so both ends round up: with a hop of 4, samples [5, 12)
// take only frame 2, centred on 8. Samples [5, 6) hold no centre and take frame (5 + 6 + 4) / 8 =
// 1. Needs at least one frame, since the results are limited to the last.
Range framesOf(const Sonogram& sonogram, SampleStretch stretch) {
  const std::int64_t hop = sonogram.hop(), last = sonogram.frames() - 1;
  const std::int64_t first = (stretch.begin + hop - 1) / hop;
  const std::int64_t end = (stretch.end + hop - 1) / hop;
  if (first < end) return {std::min(first, last), std::min(end - 1, last)};
  // The frame centred nearest to the middle of the stretch (twice its middle, over twice the hop).
  const std::int64_t nearest = std::min((stretch.begin + stretch.end + hop) / (2 * hop), last);
  return {nearest, nearest};
}

// Rows count downward, so the band's low edge is at row + 0.5. The high edge is left out, so that
// a bin on a shared edge shows in one row: edges at 2.3 and 4.0 bins give bin 3 alone. Edges at
// 2.3 and 2.8 give first 3 and last 2, an empty band, which takes the nearest bin instead.
Range binsOf(const FrequencyAxis& axis, double binWidth, int bins, int row) {
  const double low = axis.frequencyAt(row + 0.5), high = axis.frequencyAt(row - 0.5);
  const auto clamp = [bins](double bin) {
    return std::int64_t(std::clamp(bin, 0.0, double(bins - 1)));
  };
  const std::int64_t first = clamp(std::ceil(low / binWidth));
  const std::int64_t last = clamp(std::ceil(high / binWidth) - 1);
  if (first <= last) return {first, last};
  const std::int64_t nearest = clamp(std::nearbyint(axis.frequencyAt(row) / binWidth));
  return {nearest, nearest};
}

}  // namespace

Sonogram::Sonogram(const SampleSummary& sound, int fftSize) : fftSize_(fftSize) {
  const std::unique_ptr<kiss_fftr_state, FftFree> fft(
      kiss_fftr_alloc(fftSize, 0, nullptr, nullptr));
  if (!fft) throw std::bad_alloc();
  const std::int64_t count = sound.size(), step = hop();
  sampleCount_ = count;
  // Rounded up, with the last centre still inside the sound: 1000 samples at a hop of 128 give 8
  // frames, the last on sample 896.
  frames_ = (count + step - 1) / step;
  levels_.resize(std::size_t(frames_) * std::size_t(bins()));
  // A periodic Hann window; samples as fractions of full scale.
  const auto size = std::size_t(fftSize_);
  std::vector<float> window(size), input(size);
  double windowSum = 0;
  for (int i = 0; i < fftSize_; ++i) {
    window[std::size_t(i)] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / fftSize_));
    windowSum += window[std::size_t(i)];
  }
  const double fullScale = sound.silence() == 0 ? 32768.0 : 128.0;
  // A sine of amplitude A gives |X| = A * windowSum / 2 at its bin.
  const auto gain = float(2.0 / windowSum / fullScale);
  const float powerGain = gain * gain;
  std::vector<kiss_fft_cpx> spectrum(size / 2 + 1);
  const std::int16_t* samples = sound.samples().data();
  const auto silence = float(sound.silence());
  // The limit is 1e-10 for -100 dB; it also keeps zero out of the logarithm on silent frames.
  const float floorPower = std::pow(10.0f, SonogramFloor / 10);
  for (std::int64_t frame = 0; frame < frames_; ++frame) {
    const std::int64_t start = frame * step - fftSize_ / 2;
    for (int i = 0; i < fftSize_; ++i) {
      const std::int64_t at = start + i;
      // 8-bit samples rest at 128; left in, that offset would show as a strong level in the lowest
      // bins.
      const float value = at >= 0 && at < count ? float(samples[at]) - silence : 0.0f;
      input[std::size_t(i)] = value * window[std::size_t(i)];
    }
    kiss_fftr(fft.get(), input.data(), spectrum.data());
    float* levels = levels_.data() + std::size_t(frame) * std::size_t(bins());
    for (int bin = 0; bin < bins(); ++bin) {
      const kiss_fft_cpx c = spectrum[std::size_t(bin)];
      const float power = (c.r * c.r + c.i * c.i) * powerGain;
      levels[bin] = 10 * std::log10(std::max(power, floorPower));
    }
  }
}

// The top is kept at least an octave above the bottom, so that the logarithm of their ratio, a
// divisor in rowOf, is not zero: a rate of 30 gives 20 to 40 Hz.
FrequencyAxis::FrequencyAxis(std::uint32_t rate, int fftSize, int rows)
    : lowest_(std::max(20.0, double(rate) / fftSize)),
      highest_(std::max(double(rate) / 2, lowest_ * 2)),
      rows_(rows) {}

// Neighbouring rows differ by a constant factor: 20 to 20000 Hz over 4 rows gives 20000, 2000, 200
// and 20 Hz. A single row divides by 1, not 0.
double FrequencyAxis::frequencyAt(double row) const {
  const double height = std::max(rows_ - 1, 1);
  return lowest_ * std::pow(highest_ / lowest_, (rows_ - 1 - row) / height);
}

// The inverse of frequencyAt; hertz must be above 0, and frequencies off the axis give rows
// outside the picture.
double FrequencyAxis::rowOf(double hertz) const {
  const double height = std::max(rows_ - 1, 1);
  return rows_ - 1 - std::log(hertz / lowest_) / std::log(highest_ / lowest_) * height;
}

Rgb sonogramColour(float decibels) {
  struct Stop {
    float at;
    std::uint8_t r, g, b;
  };
  static constexpr Stop stops[] = {
      {0.0f, 0, 0, 0},     {0.3f, 60, 0, 120},    {0.55f, 190, 20, 90},
      {0.8f, 250, 140, 0}, {1.0f, 255, 255, 200},
  };
  // -50 dB gives t = 0.5, between the stops at 0.3 and 0.55, so f = 0.8 and the colour is (164,
  // 16, 96).
  const float t = std::clamp(1 - decibels / SonogramFloor, 0.0f, 1.0f);
  std::size_t i = 1;
  while (i + 1 < std::size(stops) && stops[i].at < t) ++i;
  const Stop& a = stops[i - 1];
  const Stop& b = stops[i];
  const float f = (t - a.at) / (b.at - a.at);
  const auto mix = [f](std::uint8_t x, std::uint8_t y) {
    return std::uint8_t(std::lround(x + (y - x) * f));
  };
  return rgb(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

void drawSonogram(const Sonogram& sonogram, std::uint32_t rate, ViewSpan span, RgbImage& picture) {
  const int columns = picture.width(), rows = picture.height();
  picture.fillRect(0, 0, columns, rows, sonogramColour(SonogramFloor));
  // framesOf needs a last frame to fall back on, and the axis needs a rate; otherwise the picture
  // stays at the floor colour.
  if (sonogram.frames() == 0 || rate == 0) return;
  const FrequencyAxis axis(rate, sonogram.fftSize(), rows);
  const double binWidth = double(rate) / sonogram.fftSize();
  std::vector<Range> rowBins(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row)
    rowBins[std::size_t(row)] = binsOf(axis, binWidth, sonogram.bins(), row);
  // The colours of levels a tenth of a decibel apart.
  std::vector<Rgb> colours(std::size_t(-SonogramFloor * 10) + 1);
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = sonogramColour(SonogramFloor + float(i) / 10);
  std::vector<float> loudest(static_cast<std::size_t>(sonogram.bins()));
  for (int column = 0; column < columns; ++column) {
    const SampleStretch stretch = columnSamples(span, columns, column);
    // Column starts do not decrease, so the remaining columns lie past the sound too and keep the
    // floor colour.
    if (stretch.begin >= sonogram.sampleCount()) break;
    const Range frames = framesOf(sonogram, stretch);
    std::copy_n(sonogram.frame(frames.first), loudest.size(), loudest.begin());
    for (std::int64_t frame = frames.first + 1; frame <= frames.last; ++frame) {
      const float* levels = sonogram.frame(frame);
      for (std::size_t bin = 0; bin < loudest.size(); ++bin)
        loudest[bin] = std::max(loudest[bin], levels[bin]);
    }
    for (int row = 0; row < rows; ++row) {
      const Range bins = rowBins[std::size_t(row)];
      const float level =
          *std::max_element(loudest.begin() + bins.first, loudest.begin() + bins.last + 1);
      // -37.26 dB gives index 627, the shade of -37.3 dB. A full-scale square wave's fundamental
      // exceeds 0 dB, hence the limit to the last colour.
      const auto shade = std::size_t(std::lround((level - SonogramFloor) * 10));
      picture.setPixel(column, row, colours[std::min(shade, colours.size() - 1)]);
    }
  }
}

}  // namespace marivel
