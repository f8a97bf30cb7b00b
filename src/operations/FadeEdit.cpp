// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/RangeEdits.h"
#include "operations/RangePass.h"

namespace marivel {

namespace {

// sample x steps / n, truncated toward zero, for 0 <= steps <= n. In double precision the
// product is exact (below 2^53), and the rounded quotient truncates as the exact one does:
// a quotient that is no whole number lies at least 1/n (n < 2^31) from one, far more than
// its rounding error (at most 32768 x 2^-53), and a whole one is exact.
std::int32_t scaled(std::int32_t sample, std::int32_t steps, std::int32_t n) {
  return std::int32_t(double(sample) * steps / n);
}

}  // namespace

SoundSlot fadeInEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  const std::int32_t n = selEnd - selStart + 1;
  return range::changedSamples(current, selStart, selEnd, [n](std::int32_t sample, std::int32_t k) {
    return scaled(sample, k, n);
  });
}

SoundSlot fadeOutEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  const std::int32_t n = selEnd - selStart + 1;
  return range::changedSamples(current, selStart, selEnd, [n](std::int32_t sample, std::int32_t k) {
    return scaled(sample, n - 1 - k, n);
  });
}

}  // namespace marivel
