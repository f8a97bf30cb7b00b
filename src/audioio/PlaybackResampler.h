// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <vector>

namespace marivel {

// Converts mono samples (floats in -1 … 1) from one rate to another, for playback only:
// the file keeps its own rate; the sound device gets a rate it can take. Rates in samples
// per second, > 0. The result has the length of the input in time, rounded to the nearest
// sample; empty when that is less than one sample.
std::vector<float> resampleForPlayback(const std::vector<float>& samples, double fromRate,
                                       double toRate);

}  // namespace marivel
