// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/RangeEdits.h"
#include "operations/RangePass.h"

namespace marivel {

namespace {

// ln 1000 as a double: the exponential fade's level rises by a factor of 1000 (60 dB) over
// the selection.
constexpr double ExponentialSpan = 6.907755278982137;

// sample x steps / n, truncated toward zero, for 0 <= steps <= n. In double precision the
// product is exact (below 2^53), and the rounded quotient truncates as the exact one does:
// a quotient that is no whole number lies at least 1/n (n < 2^31) from one, far more than
// its rounding error (at most 32768 x 2^-53), and a whole one is exact.
std::int32_t scaled(std::int32_t sample, std::int32_t steps, std::int32_t n) {
  return std::int32_t(double(sample) * steps / n);
}

// The fade over the selection, silent at its first sample (Backward: its last). The gain
// of the sample at distance j from the silent end rises to 1 at j = n, the sample past the
// other end; every step is one rounded double operation, in the order written.
template <bool Backward>
SoundSlot fadeEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd,
                   FadeShape shape) {
  // Nothing to fade, and no products of the ratio to work out for it.
  if (!pass::selects(current, selStart, selEnd)) return copyOfSound(current);
  const std::int32_t n = selEnd - selStart + 1;
  switch (shape) {
    case FadeShape::Linear:
      return range::changedSamples<Backward>(
          current, selStart, selEnd,
          [n](std::int32_t sample, std::int32_t j) { return scaled(sample, j, n); });
    case FadeShape::Exponential: {
      // a_j = r^j by repeated products, r = 1 + ln 1000 / n; the gain (a_j - 1) / (a_n - 1)
      // is 0 at the silent end and 1 at j = n, constant in ratio between.
      const double ratio = 1.0 + ExponentialSpan / n;
      double last = 1.0;
      for (std::int32_t j = 0; j < n; ++j) last *= ratio;
      const double scale = 1.0 / (last - 1.0);
      return range::changedSamples<Backward>(
          current, selStart, selEnd,
          [ratio, scale, a = 1.0](std::int32_t sample, std::int32_t) mutable {
            const double gain = (a - 1.0) * scale;
            a *= ratio;
            return std::int32_t(sample * gain);
          });
    }
    case FadeShape::SCurve:
      // smoothstep: 3t^2 - 2t^3, flat at both ends.
      return range::changedSamples<Backward>(
          current, selStart, selEnd, [n](std::int32_t sample, std::int32_t j) {
            const double t = double(j) / n;
            return std::int32_t(sample * (t * t * (3.0 - 2.0 * t)));
          });
  }
  return copyOfSound(current);
}

}  // namespace

SoundSlot fadeInEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd,
                     FadeShape shape) {
  return fadeEdit<false>(current, selStart, selEnd, shape);
}

SoundSlot fadeOutEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd,
                      FadeShape shape) {
  return fadeEdit<true>(current, selStart, selEnd, shape);
}

}  // namespace marivel
