// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "operations/EditPass.h"
#include "operations/NoiseGenerator.h"

namespace marivel {

namespace {

using pass::asSamples;
using pass::inPlacePass;
using pass::PassBlock;
using quick::truncClampedExact;
using sampling::truncClamped;

// A 16-bit sample blended with noise r (0..65535) by m. m (r - 32768) is exact in single or
// double precision; the blend is exact in double as well unless m is tiny and not 0.
std::int32_t noisy16(float m, std::int32_t sample, std::int32_t r) {
  const auto added = std::int32_t(double(m) * (r - 32768));
  if (m == 0 || m >= 0x1p-12f)
    return truncClampedExact((1 - double(m)) * sample + added, -32768, 32767);
  return truncClamped((1 - (long double)m) * sample + added, -32768, 32767);
}

#if defined(__x86_64__)
// noisy16 for four samples at once, with the same operations lane by lane; the lanes of a
// tiny m are then taken one by one. Returns the number of samples done, a multiple of four.
[[gnu::target("avx2")]] std::int32_t noisy16Fours(const float* m, std::int16_t* samples,
                                                  const std::uint16_t* r, std::int32_t n) {
  const __m256d one = _mm256_set1_pd(1.0);
  std::int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 mf = _mm_loadu_ps(m + i);
    const __m256d md = _mm256_cvtps_pd(mf);
    const __m128i sample = _mm_cvtepi16_epi32(_mm_loadl_epi64((const __m128i*)(samples + i)));
    const __m128i centred = _mm_sub_epi32(
        _mm_cvtepu16_epi32(_mm_loadl_epi64((const __m128i*)(r + i))), _mm_set1_epi32(32768));
    const __m128i added = _mm256_cvttpd_epi32(_mm256_mul_pd(md, _mm256_cvtepi32_pd(centred)));
    const __m256d x =
        _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(one, md), _mm256_cvtepi32_pd(sample)),
                      _mm256_cvtepi32_pd(added));
    const __m128i clamped = _mm_min_epi32(
        _mm_max_epi32(_mm256_cvttpd_epi32(x), _mm_set1_epi32(-32768)), _mm_set1_epi32(32767));
    const int exact = _mm_movemask_ps(
        _mm_or_ps(_mm_cmpeq_ps(mf, _mm_setzero_ps()), _mm_cmpge_ps(mf, _mm_set1_ps(0x1p-12f))));
    const std::int16_t* before = samples + i;
    std::array<std::int16_t, 4> old;
    if (exact != 0xF) std::memcpy(old.data(), before, sizeof old);
    _mm_storel_epi64((__m128i*)(samples + i), _mm_packs_epi32(clamped, clamped));
    if (exact != 0xF) {
      for (int lane = 0; lane < 4; ++lane)
        if (!(exact >> lane & 1))
          samples[i + lane] =
              std::int16_t(noisy16(m[i + lane], old[std::size_t(lane)], r[i + lane]));
    }
  }
  return i;
}
#endif

}  // namespace

SoundSlot noiseEdit(const SoundSlot& current, const CurveEditInputs& inputs,
                    NoiseGenerator& noise) {
  return inPlacePass(
      current, inputs, 0, 0.01L,
      [&noise](float m, std::int32_t sample, std::int32_t, bool wide) {
        if (wide) return noisy16(m, sample, std::int32_t(noise.below(65536)));
        // 256 m and 128 m are exact in single precision. The blend is exact in double as
        // well unless m is tiny and not 0.
        const auto r = std::int32_t(noise.below(std::uint32_t(256 * m)));
        const auto centre = std::int32_t(128 * m);
        if (m == 0 || m >= 0x1p-20f)
          return truncClampedExact((1 - double(m)) * (sample - 128) + (r - centre), -128, 127) +
                 128;
        return truncClamped((1 - (long double)m) * (sample - 128) + (r - centre), -128, 127) + 128;
      },
      [&noise](const float* m, std::uint8_t* at, std::int32_t, std::int32_t n) {
        // One draw a sample, in order: the block's draws first.
        std::array<std::uint16_t, PassBlock> drawn;
        noise.below65536(drawn.data(), std::size_t(n));
        asSamples(at, n, [&](std::int16_t* samples) {
          std::int32_t i = 0;
#if defined(__x86_64__)
          if (quick::processorHasAvx2()) i = noisy16Fours(m, samples, drawn.data(), n);
#endif
          for (; i < n; ++i)
            samples[i] = std::int16_t(noisy16(m[i], samples[i], drawn[std::size_t(i)]));
        });
      });
}

}  // namespace marivel
