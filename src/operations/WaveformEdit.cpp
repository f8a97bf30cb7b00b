// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "operations/EditPass.h"

namespace marivel {

namespace {

using pass::inPlacePass;
using pass::sixteenBitBlocks;
using quick::truncClampedWithin;
using sampling::truncClamped;

// The waveform mode's sample: the curve's value v, at the volume, added to the sample.
std::int32_t waveformSample(float v, std::int32_t sample, bool wide, long double volume) {
  const int height = wide ? 65535 : 255;
  // height x v is exact; with the volume it is off by 2^-51 of itself at most, and the sums
  // by less than 2^-36 in all.
  const double added = height * double(v) * double(volume);
  const double x = wide ? added + sample : added + (sample - 128) + 128;
  const std::int32_t lo = wide ? -32768 : 0, hi = wide ? 32767 : 255;
  if (const auto quick = truncClampedWithin(x, added == 0 ? 0 : 0x1p-30, lo, hi)) return *quick;
  const long double exact = height * (long double)v * volume;
  return truncClamped(wide ? exact + sample : exact + (sample - 128) + 128, lo, hi);
}

#if defined(__x86_64__)
// waveformSample for four 16-bit samples at at (in the machine's order) at once, with the
// same operations lane by lane; a lane whose bounds truncate apart, or whose sum is not well
// within 32 bits, is then taken one by one. The saturating pack to 16 bits is the clamp.
// Returns the number of samples done, a multiple of four.
[[gnu::target("avx2")]] std::int32_t waveform16Fours(const float* v, std::uint8_t* at,
                                                     std::int32_t n, long double volume) {
  const __m256d height = _mm256_set1_pd(65535), scale = _mm256_set1_pd(double(volume));
  const __m256d error = _mm256_set1_pd(0x1p-30), magnitude = _mm256_set1_pd(-0.0);
  std::int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint8_t* const samples = at + 2 * i;
    const __m128i sample = _mm_cvtepi16_epi32(_mm_loadl_epi64((const __m128i*)samples));
    const __m256d added =
        _mm256_mul_pd(_mm256_mul_pd(height, _mm256_cvtps_pd(_mm_loadu_ps(v + i))), scale);
    const __m256d x = _mm256_add_pd(added, _mm256_cvtepi32_pd(sample));
    const __m256d bound =
        _mm256_andnot_pd(_mm256_cmp_pd(added, _mm256_setzero_pd(), _CMP_EQ_OQ), error);
    const __m128i low = _mm256_cvttpd_epi32(_mm256_sub_pd(x, bound));
    const __m128i high = _mm256_cvttpd_epi32(_mm256_add_pd(x, bound));
    const int decided = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, high))) &
                        _mm256_movemask_pd(_mm256_cmp_pd(_mm256_andnot_pd(magnitude, x),
                                                         _mm256_set1_pd(0x1p30), _CMP_LT_OQ));
    std::array<std::int16_t, 4> old;
    if (decided != 0xF) std::memcpy(old.data(), samples, sizeof old);
    _mm_storel_epi64((__m128i*)samples, _mm_packs_epi32(low, low));
    if (decided != 0xF) {
      for (int lane = 0; lane < 4; ++lane)
        if (!(decided >> lane & 1))
          writeSigned16(samples + 2 * lane,
                        waveformSample(v[i + lane], old[std::size_t(lane)], true, volume));
    }
  }
  return i;
}
#endif

}  // namespace

SoundSlot waveformEdit(const SoundSlot& current, const CurveEditInputs& inputs, int volumePercent) {
  const long double volume = volumePercent * 0.01L;
  const auto newSample = [volume](float v, std::int32_t sample, std::int32_t, bool wide) {
    return waveformSample(v, sample, wide, volume);
  };
  return inPlacePass(current, inputs, 50, 0.01L, newSample,
                     sixteenBitBlocks(
                         [volume](const float* v, std::uint8_t* at, std::int32_t, std::int32_t n) {
#if defined(__x86_64__)
                           if (quick::processorHasAvx2()) return waveform16Fours(v, at, n, volume);
#endif
                           return 0;
                         },
                         newSample));
}

}  // namespace marivel
