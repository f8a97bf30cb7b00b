// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

// The sound formulas are written in extended precision and every result follows from them.
// The quicker forms here compute in double precision with a known bound on their distance
// from the extended value, and give a result only when the rounding or truncation that
// follows cannot tell the two apart; otherwise the caller evaluates the formula as written.
//
// The facts the callers rely on:
// - A sum, difference or product of integers and singles whose exact value needs at most
//   53 significant bits is exact in double and in extended precision alike; so is a
//   product by a power of two. Rounding such a value to single gives the same single.
// - A quotient or a product of two of them rounded to double is within 2^-53 of itself from
//   the exact one, the extended one within 2^-64; two such steps stay within 2^-51.
// - Rounding to single then depends only on whether a single's midpoint lies within that
//   distance, which the bits below a single's last one show.
// - A whole number i below 2^31 divided by a positive normal single r is never within
//   2^-49 of a single's midpoint m unless it is m: i - m r is a whole multiple of the last
//   bit of m r, which has at most 49 bits. Nor does i times the reciprocal of r in double
//   move it off m: that is within 2^-53 of m, under half of m's last place in double. So
//   that product rounds to the single of the extended quotient: singleOfQuotient.
//
// They are always inlined: an optional returned through memory would stall every sample.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#define MARIVEL_HOT [[gnu::always_inline]] inline

namespace marivel::quick {

// The single that every value within bound of y rounds to, if there is one.
MARIVEL_HOT std::optional<float> singleWithin(double y, double bound) {
  // The single of y itself is the result; the checks stay off its path, compared as bits
  // in one test.
  const float nearest = float(y);
  const auto bits = std::bit_cast<std::uint32_t>(nearest);
  if ((std::bit_cast<std::uint32_t>(float(y - bound)) ^ bits) |
      (std::bit_cast<std::uint32_t>(float(y + bound)) ^ bits))
    return std::nullopt;
  return nearest;
}

// True when every value within 2^-50 of y (y = 0 or of a normal single's size) rounds to
// float(y): that is within 8 units of y's last place, so y decides unless the 29 bits below
// a single's last one lie within 16 of the half.
MARIVEL_HOT bool decidesSingle(double y) {
  const auto below = std::uint32_t(std::bit_cast<std::uint64_t>(y)) & 0x1FFFFFFFu;
  return below - ((1u << 28) - 16) >= 32;
}

// singleWithin for a bound of 2^-50 of y, for y = 0 or of a normal single's size.
MARIVEL_HOT std::optional<float> singleNear(double y) {
  if (!decidesSingle(y)) return std::nullopt;
  return float(y);
}

// float(i / (long double)r) for 0 <= i < 2^31, from reciprocal = 1.0 / r for a positive
// normal single r.
MARIVEL_HOT float singleOfQuotient(std::int32_t i, double reciprocal) {
  return float(double(i) * reciprocal);
}

// x, exact and of a sample's size (below 2^31), truncated and clamped to lo..hi: the clamp
// on whole numbers needs no branch the samples decide.
MARIVEL_HOT std::int32_t truncClampedExact(double x, std::int32_t lo, std::int32_t hi) {
  return std::clamp(std::int32_t(x), lo, hi);
}

// The same for an x within bound of the extended value, when no whole number lies between.
MARIVEL_HOT std::optional<std::int32_t> truncClampedWithin(double x, double bound, std::int32_t lo,
                                                           std::int32_t hi) {
  if (!(std::fabs(x) < 0x1p52)) return std::nullopt;
  const auto low = std::int64_t(x - bound);
  if (low != std::int64_t(x + bound)) return std::nullopt;
  return std::int32_t(std::clamp<std::int64_t>(low, lo, hi));
}

#if defined(__x86_64__)
// The vector forms of these paths, with the same operations lane by lane, run where the
// processor has AVX2.
inline bool processorHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace marivel::quick
