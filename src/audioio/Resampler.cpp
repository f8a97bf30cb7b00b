// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "audioio/Resampler.h"

#include <stdexcept>

#include "audioio/CodecLibraries.h"

namespace marivel {

std::size_t resampledLength(std::size_t frames, std::uint32_t fromRate, std::uint32_t toRate) {
  const unsigned __int128 scaled = (unsigned __int128)frames * toRate + fromRate / 2;
  return std::size_t(scaled / fromRate);
}

std::vector<double> resample(const std::vector<double>& samples, std::uint32_t fromRate,
                             std::uint32_t toRate) {
  if (fromRate == toRate) return samples;
  std::vector<double> out(resampledLength(samples.size(), fromRate, toRate));
  if (out.empty() || samples.empty()) return out;
  const SoxrFunctions& library = soxr();
  const soxr_io_spec_t io = library.soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
  const soxr_quality_spec_t quality = library.soxr_quality_spec(SOXR_HQ, 0);
  std::size_t produced = 0;
  const soxr_error_t error =
      library.soxr_oneshot(fromRate, toRate, 1, samples.data(), samples.size(), nullptr, out.data(),
                           out.size(), &produced, &io, &quality, nullptr);
  if (error != nullptr) throw std::runtime_error(soxr_strerror(error));
  // A last frame that the filter did not reach stays silent.
  return out;
}

}  // namespace marivel
