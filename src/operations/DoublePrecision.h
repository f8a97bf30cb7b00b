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
// - A whole number 0 <= i < 2^31 over a positive single r is a single's midpoint m or more
//   than 2^-49 m away from every one: i - m r is a whole multiple of 1 or of the last bit of
//   m r, whichever is less, and m r has at most 49 bits (25 of m, 24 of r). Rounding is
//   monotone and m is a double, so the quotient rounded to double or to extended keeps its
//   side of every midpoint, or stays on it: the two round to the same single.
// - i times the reciprocal of r in double is within 2^-52 of the quotient, and so keeps the
//   quotient's side of every midpoint; but it can leave a midpoint the quotient is on:
//   1143768535 / 196 is 5835553.75, and the product lies below it. So singleOfQuotient
//   takes the product only where no midpoint lies within 2^-50 of it, and divides otherwise.
//
// They are always inlined: an optional returned through memory would stall every sample.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#define MARIVEL_HOT [[gnu::always_inline]] inline

namespace marivel::quick {

// The single that every value within bound of y rounds to, if there is one. y - bound and
// y + bound are rounded to double: the bound leaves room for half a unit in their last place.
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

// float(i / (long double)r) for 0 <= i < 2^31 and a single r from 2^-32 to 2^32 (every
// ratio of two 32-bit rates), with reciprocal = 1.0 / r. The product y is 0 or from 2^-32
// to 2^63, of a normal single's size.
MARIVEL_HOT float singleOfQuotient(std::int32_t i, float r, double reciprocal) {
  const double y = double(i) * reciprocal;
  if (decidesSingle(y)) [[likely]]
    return float(y);
  return float(double(i) / double(r));
}

// x, exact and of a sample's size (below 2^31), truncated and clamped to lo..hi: the clamp
// on whole numbers needs no branch the samples decide.
MARIVEL_HOT std::int32_t truncClampedExact(double x, std::int32_t lo, std::int32_t hi) {
  return std::clamp(std::int32_t(x), lo, hi);
}

// The same for an x within bound of the extended value, when no whole number lies between
// (x - bound and x + bound are rounded to double: the bound leaves room for that).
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

// decidesSingle for four y, as the bits of a mask.
[[gnu::target("avx2"), gnu::always_inline]] inline int decidesSingles(__m256d y) {
  const __m256i below = _mm256_and_si256(_mm256_castpd_si256(y), _mm256_set1_epi64x(0x1FFFFFFF));
  const __m256i offHalf = _mm256_sub_epi64(below, _mm256_set1_epi64x((1 << 28) - 16));
  const __m256i near = _mm256_cmpeq_epi64(_mm256_srli_epi64(offHalf, 5), _mm256_setzero_si256());
  return ~_mm256_movemask_pd(_mm256_castsi256_pd(near)) & 0xF;
}

// singleOfQuotient for four indices; where one is near a midpoint, all four are divided.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128 singlesOfQuotients(__m128i i, __m256d r,
                                                                             __m256d reciprocal) {
  const __m256d index = _mm256_cvtepi32_pd(i);
  const __m256d y = _mm256_mul_pd(index, reciprocal);
  if (decidesSingles(y) != 0xF) [[unlikely]]
    return _mm256_cvtpd_ps(_mm256_div_pd(index, r));
  return _mm256_cvtpd_ps(y);
}
#endif

}  // namespace marivel::quick
