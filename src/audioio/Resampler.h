// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marivel {

// The number of frames a sound of frames at fromRate has at toRate, rounded to nearest.
std::size_t resampledLength(std::size_t frames, std::uint32_t fromRate, std::uint32_t toRate);

// Mono samples at fromRate as the same sound at toRate (high-quality band-limited
// resampling), resampledLength() frames long; a copy when the rates are equal. Rates > 0.
// Throws std::runtime_error with the resampler's reason when it fails.
std::vector<double> resample(const std::vector<double>& samples, std::uint32_t fromRate,
                             std::uint32_t toRate);

}  // namespace marivel
