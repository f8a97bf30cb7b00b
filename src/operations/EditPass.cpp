// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/EditPass.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace marivel {

namespace pass {

#if defined(__x86_64__)
// Built twice, for AVX2 and for the baseline, with the choice made when the program is loaded; the
// 32-byte vectors work in both builds.
[[gnu::target_clones("avx2", "default")]] std::int32_t productsSixteenBit(
    const float* factors, const std::uint8_t* mixing, std::uint8_t* at, std::int32_t n) {
  using Ints = std::int32_t __attribute__((vector_size(16)));
  using Singles = float __attribute__((vector_size(16)));
  using Doubles = double __attribute__((vector_size(32)));
  // Each sample's sign spread over the upper half of its lane.
  const auto widened = [](const std::uint8_t* from, Ints(&halves)[2]) {
    const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    // Pairing each sample with itself puts a copy in the upper half, which the arithmetic shift
    // brings down with its sign: 0xFFFE becomes 0xFFFEFFFE, then -2.
    halves[0] = Ints(_mm_srai_epi32(_mm_unpacklo_epi16(samples, samples), 16));
    halves[1] = Ints(_mm_srai_epi32(_mm_unpackhi_epi16(samples, samples), 16));
  };
  std::int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    Singles g[2];
    std::memcpy(g, factors + i, sizeof g);
    Ints samples[2], multiplied[2];
    widened(at + 2 * i, samples);
    if (mixing != nullptr) {
      // A true lane is all ones, so the byte mask is 0xFFFF only when all eight factors qualify.
      // Without mixing there is no sum to round, hence no test.
      const Ints exact[2] = {(g[0] == 0) | (g[0] >= 0x1p-12f), (g[1] == 0) | (g[1] >= 0x1p-12f)};
      if (_mm_movemask_epi8(_mm_and_si128(__m128i(exact[0]), __m128i(exact[1]))) != 0xFFFF) {
        for (std::int32_t k = i; k < i + 8; ++k)
          writeSigned16(at + 2 * k, mixedSixteenBit(factors[k], readSigned16(at + 2 * k),
                                                    readSigned16(mixing + 2 * k)));
        continue;
      }
      widened(mixing + 2 * i, multiplied);
    }
    __m128i truncated[2];
    for (int h = 0; h < 2; ++h) {
      Doubles x = __builtin_convertvector(mixing ? multiplied[h] : samples[h], Doubles) *
                  __builtin_convertvector(g[h], Doubles);
      if (mixing) x += __builtin_convertvector(samples[h], Doubles);
      truncated[h] = __m128i(__builtin_convertvector(x, Ints));
    }
    // Both halves were loaded before this store, so writing in place is fine. The pack keeps their
    // order and turns 40000 into 32767.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 2 * i),
                     _mm_packs_epi32(truncated[0], truncated[1]));
  }
  // Up to seven samples stay untouched for the caller: with n = 20 this returns 16, and
  // sixteenBitBlocks does the last four.
  return i;
}
#endif

}  // namespace pass

// A NaN phase fails both comparisons and so also reads phase 0.
long double curveValue(const EditCurve& curve, long double phase) {
  // Only a phase outside 0..1 could reach past the points; it is taken as phase 0.
  return sampling::curveValueAt(curve, phase >= 0 && phase < 1 ? phase : 0);
}

// A negative place reads as the start; one beyond span is passed on unchanged.
long double onceCurveValue(const EditCurve& curve, long double along, long double span) {
  return sampling::onceValueAt(curve, std::max<long double>(along, 0), span);
}

long double samplePhase(std::int32_t offset, std::uint32_t rate, float period) {
  return sampling::phaseOf(pass::SampleClock(rate).secondsAt(offset), period);
}

}  // namespace marivel
