// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "audioio/PlaybackResampler.h"

#include <soxr.h>

#include <cmath>

namespace marivel {

// Converts the whole sound in one soxr call, into a buffer sized beforehand from the ratio of the
// rates; unusable input or a soxr error gives an empty result.
std::vector<float> resampleForPlayback(const std::vector<float>& samples, double fromRate,
                                       double toRate) {
  // Negated comparisons, so that a NaN rate is refused too.
  if (samples.empty() || !(fromRate > 0) || !(toRate > 0)) return {};
  // 441 samples from 44100 to 48000 give 480.
  const double length = std::nearbyint(double(samples.size()) * toRate / fromRate);
  if (length < 1) return {};
  std::vector<float> out(static_cast<std::size_t>(length));
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  std::size_t written = 0;
  const soxr_error_t error =
      soxr_oneshot(fromRate, toRate, 1, samples.data(), samples.size(), nullptr, out.data(),
                   out.size(), &written, &io, &quality, nullptr);
  if (error != nullptr) return {};
  out.resize(written);
  return out;
}

}  // namespace marivel
