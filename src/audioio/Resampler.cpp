// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "audioio/Resampler.h"

#include <algorithm>

#include "audioio/CodecLibraries.h"

namespace marivel {

namespace {

// Resamples mono sound through soxr, reached by the function table that soxr() loads. push and
// finish both go through run, which collects output in a fixed-size piece and appends it up to the
// caller's limit. With equal rates no soxr object exists: push copies and finish does nothing.
// resample wraps one such stream for a whole sound and fixes its length.
constexpr std::size_t PieceFrames = 8192;

void append(const double* samples, std::size_t count, std::vector<double>& out, std::size_t limit) {
  // The inner min keeps the subtraction from wrapping when out is already past limit. With limit
  // 10, 8 samples in out and count 5, 2 are taken.
  const std::size_t taken = std::min(count, limit - std::min(limit, out.size()));
  out.insert(out.end(), samples, samples + taken);
}

}  // namespace

std::size_t resampledLength(std::size_t frames, std::uint32_t fromRate, std::uint32_t toRate) {
  // Half of fromRate makes the division round to nearest: 100 frames from 44100 to 48000 are
  // 108.84, giving 109. The product can exceed 64 bits.
  const unsigned __int128 scaled = (unsigned __int128)frames * toRate + fromRate / 2;
  return std::size_t(scaled / fromRate);
}

void StreamResampler::Delete::operator()(::soxr* resampler) const { soxr().soxr_delete(resampler); }

StreamResampler::StreamResampler(std::uint32_t fromRate, std::uint32_t toRate) {
  if (fromRate == toRate) return;
  const SoxrFunctions& library = soxr();
  const soxr_io_spec_t io = library.soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
  const soxr_quality_spec_t quality = library.soxr_quality_spec(SOXR_HQ, 0);
  soxr_error_t error = nullptr;
  resampler_.reset(library.soxr_create(fromRate, toRate, 1, &error, &io, &quality, nullptr));
  if (error != nullptr || !resampler_) throw ResamplerFailure(soxr_strerror(error));
  piece_.resize(PieceFrames);
}

StreamResampler::~StreamResampler() = default;

void StreamResampler::push(const double* samples, std::size_t count, std::vector<double>& out,
                           std::size_t limit) {
  if (!resampler_) {
    append(samples, count, out, limit);
    return;
  }
  // run reads null samples as the end of the input, and an empty vector's data() may be null, so
  // an empty push must not get there.
  if (count > 0) run(samples, count, out, limit);
}

void StreamResampler::finish(std::vector<double>& out, std::size_t limit) {
  if (resampler_) run(nullptr, 0, out, limit);
}

// Feeds the samples (none: the end of the input) until all are taken and nothing more
// comes out.
void StreamResampler::run(const double* samples, std::size_t count, std::vector<double>& out,
                          std::size_t limit) {
  const SoxrFunctions& library = soxr();
  std::size_t taken = 0, made = 0;
  // A full piece may mean more output is waiting, so the loop calls again. At the end of the input
  // it goes on until a call yields nothing.
  do {
    std::size_t used = 0;
    const soxr_error_t error =
        library.soxr_process(resampler_.get(), samples != nullptr ? samples + taken : nullptr,
                             count - taken, &used, piece_.data(), piece_.size(), &made);
    if (error != nullptr) throw ResamplerFailure(soxr_strerror(error));
    taken += used;
    append(piece_.data(), made, out, limit);
  } while (taken < count || made == piece_.size() || (samples == nullptr && made > 0));
}

std::vector<double> resample(const std::vector<double>& samples, std::uint32_t fromRate,
                             std::uint32_t toRate) {
  const std::size_t length = resampledLength(samples.size(), fromRate, toRate);
  std::vector<double> out;
  if (length == 0) return out;
  StreamResampler resampler(fromRate, toRate);
  out.reserve(length);
  resampler.push(samples.data(), samples.size(), out, length);
  resampler.finish(out, length);
  // The limit already prevents a longer result, so this can only pad with zeros.
  out.resize(length);
  return out;
}

}  // namespace marivel
