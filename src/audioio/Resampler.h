// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

struct soxr;

namespace marivel {

// The number of frames a sound of frames at fromRate has at toRate, rounded to nearest.
std::size_t resampledLength(std::size_t frames, std::uint32_t fromRate, std::uint32_t toRate);

// Thrown when the resampler's library refuses a conversion: what() is its own words, English,
// kept for a log; callers tell the user by the type alone.
class ResamplerFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Mono samples at fromRate as the same sound at toRate (high-quality band-limited
// resampling), taken a piece at a time, so that a long source need not be held whole; the
// pieces give the same samples as the whole would. Equal rates copy. Rates > 0. Throws
// LibraryUnavailable when the resampler's library cannot be loaded, ResamplerFailure when
// it fails, std::bad_alloc when the samples cannot be held.
class StreamResampler {
 public:
  StreamResampler(std::uint32_t fromRate, std::uint32_t toRate);
  ~StreamResampler();
  StreamResampler(const StreamResampler&) = delete;
  StreamResampler& operator=(const StreamResampler&) = delete;

  // Takes count samples and appends what comes out of them to out, up to limit samples in
  // out; the rest is dropped.
  void push(const double* samples, std::size_t count, std::vector<double>& out, std::size_t limit);
  // Ends the input: appends what the filter still holds, up to limit samples in out.
  void finish(std::vector<double>& out, std::size_t limit);

 private:
  void run(const double* samples, std::size_t count, std::vector<double>& out, std::size_t limit);

  struct Delete {
    void operator()(::soxr* resampler) const;
  };
  std::unique_ptr<::soxr, Delete> resampler_;  // none for equal rates
  std::vector<double> piece_;                  // the resampler's output, a piece at a time
};

// The whole of samples at toRate, resampledLength() frames long (a last frame that the
// filter did not reach stays silent). Throws as StreamResampler does.
std::vector<double> resample(const std::vector<double>& samples, std::uint32_t fromRate,
                             std::uint32_t toRate);

}  // namespace marivel
