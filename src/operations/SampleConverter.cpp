// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/SampleConverter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "operations/DoublePrecision.h"
#include "wavefile/SampleCodec.h"

namespace marivel {

namespace {

// The level of silence in the common 16-bit offset scale (0 most negative, 65535 most positive).
constexpr long double OffsetSilence = 32768.0L;

std::int32_t signed16At(const std::uint8_t* samples, std::int64_t index) {
  return readSigned16(samples + 2 * index);
}

// A level 0..65535 of the offset scale in the target's encoding.
template <int TargetAlign>
MARIVEL_HOT std::int32_t encoded(float level) {
  // A single's product by a power of two is exact in double: the truncation is the extended one.
  if constexpr (TargetAlign == 1)
    return std::clamp(std::int32_t(double(level) * 0.00390625), 0, 255);
  else
    return std::clamp(std::int32_t(double(level)) - 32768, -32768, 32767);
}

}  // namespace

SampleConverter::SampleConverter(const WaveFormat& source, const std::uint8_t* samples,
                                 std::int32_t sampleCount, const WaveFormat& target)
    : samples_(samples),
      sampleCount_(samples != nullptr ? std::max(sampleCount, 0) : 0),
      sourceAlign_(source.nBlockAlign),
      targetAlign_(target.nBlockAlign),
      ratio_(float((long double)target.nSamplesPerSec / source.nSamplesPerSec)),
      perTarget_(1.0 / double(ratio_)),
      quickRatio_(ratio_ >= 0x1p-32f && ratio_ <= 0x1p32f) {}

std::int32_t SampleConverter::plain(std::int32_t targetIndex) const {
  // The position in the source, in source samples.
  const float x = float(targetIndex / (long double)ratio_);

  float f = float(OffsetSilence);
  // Positions beyond the end (and the nonsense of a negative or undefined one) read as
  // silence; so does a sample width without a defined encoding.
  if (x >= 0.0f && (long double)x < sampleCount_ && (sourceAlign_ == 1 || sourceAlign_ == 2)) {
    const auto q = std::int64_t(x);  // x >= 0: the conversion truncates
    const float fr = float(x - (long double)q);
    // The neighbour past the last sample is the last sample itself: the sound holds its
    // final level instead of falling towards silence in its last half step.
    const std::int64_t next = q + 1 < sampleCount_ ? q + 1 : q;
    if (sourceAlign_ == 1) {
      const long double b0 = samples_[q];
      const long double b1 = samples_[next];
      f = float((b1 - b0) * 256.0L * fr + 256.0L * b0);
    } else {
      const long double s0 = signed16At(samples_, q);
      const long double s1 = signed16At(samples_, next);
      f = float((s1 - s0) * fr + s0 + OffsetSilence);
    }
  }

  switch (targetAlign_) {
    case 1:
      return encoded<1>(f);
    case 2:
      return encoded<2>(f);
    default:
      return 0;
  }
}

template <int SourceAlign, int TargetAlign>
MARIVEL_HOT std::int32_t SampleConverter::sample(std::int32_t targetIndex) const {
  if (SourceAlign == 0 || !quickRatio_) return plain(targetIndex);
  if (targetIndex < 0) return plain(targetIndex);
  const float x = quick::singleOfQuotient(targetIndex, ratio_, perTarget_);
  if (!(x >= 0.0f && double(x) < sampleCount_)) return encoded<TargetAlign>(float(OffsetSilence));
  // From 2^-12 on, x and so its fraction are whole multiples of 2^-35. The levels are then
  // sums of fewer than 53 bits, exact in double as in extended precision, from 2^-35 up to
  // 2^17.
  if (!(x >= 0x1p-12f || x == 0.0f)) return plain(targetIndex);
  const auto q = std::int64_t(x);
  const double fr = double(x) - double(q);
  const std::int64_t next = q + 1 < sampleCount_ ? q + 1 : q;
  double level;
  if constexpr (SourceAlign != 2) {
    const double b0 = samples_[q];
    const double b1 = samples_[next];
    level = (b1 - b0) * 256.0 * fr + 256.0 * b0;
  } else {
    const double s0 = signed16At(samples_, q);
    const double s1 = signed16At(samples_, next);
    level = (s1 - s0) * fr + s0 + 32768.0;
  }
  return encoded<TargetAlign>(float(level));
}

std::int32_t SampleConverter::operator()(std::int32_t targetIndex) const {
  if (sourceAlign_ == 1 && targetAlign_ == 1) return sample<1, 1>(targetIndex);
  if (sourceAlign_ == 1 && targetAlign_ == 2) return sample<1, 2>(targetIndex);
  if (sourceAlign_ == 2 && targetAlign_ == 1) return sample<2, 1>(targetIndex);
  if (sourceAlign_ == 2 && targetAlign_ == 2) return sample<2, 2>(targetIndex);
  return plain(targetIndex);
}

template <int TargetAlign>
MARIVEL_HOT void store(std::uint8_t* out, std::int32_t i, std::int32_t value) {
  if constexpr (TargetAlign == 1) {
    out[i] = std::uint8_t(value);
  } else {
    if constexpr (std::endian::native == std::endian::little) {
      const auto word = std::uint16_t(value);
      std::memcpy(out + 2 * std::size_t(i), &word, 2);
    } else {
      writeSigned16(out + 2 * std::size_t(i), value);
    }
  }
}

#if defined(__x86_64__)
// from + rise x fraction (+ 32768 for 16-bit samples) for four samples, as singles. The
// levels are exact: neither the order of the sums nor the double products matter.
template <int SourceAlign>
[[gnu::target("avx2"), gnu::always_inline]] inline __m128 levelsOfFour(__m128i from, __m128i rise,
                                                                       __m128 fraction) {
  const __m256d level = _mm256_add_pd(
      _mm256_mul_pd(_mm256_cvtepi32_pd(rise), _mm256_cvtps_pd(fraction)), _mm256_cvtepi32_pd(from));
  if constexpr (SourceAlign == 2)
    return _mm256_cvtpd_ps(_mm256_add_pd(level, _mm256_set1_pd(32768.0)));
  else
    return _mm256_cvtpd_ps(level);
}

// Eight target samples at a time with the same operations as sample(), for indices whose
// positions are at least 2^-12 and whose four bytes read from the position stay within the
// samples; index i goes to sample i - first of out. Returns the first index not written.
template <int SourceAlign, int TargetAlign>
[[gnu::target("avx2")]] std::int32_t writeEights(const std::uint8_t* samples,
                                                 std::int32_t sampleCount, float ratio,
                                                 double perTarget, std::uint8_t* out,
                                                 std::int32_t first, std::int32_t begin,
                                                 std::int32_t end) {
  // The positions only grow with the index: where the last of eight is far enough from the
  // end, all are.
  const double lastRead = double(sampleCount) - (SourceAlign == 2 ? 1 : 3);
  const __m256d divisor = _mm256_set1_pd(ratio);
  const __m256d reciprocal = _mm256_set1_pd(perTarget);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  std::int32_t i = begin;
  for (; i <= end - 8; i += 8) {
    if (!(double(quick::singleOfQuotient(i + 7, ratio, perTarget)) < lastRead)) break;
    const __m256i index = _mm256_add_epi32(_mm256_set1_epi32(i), lanes);
    const __m128 low =
        quick::singlesOfQuotients(_mm256_castsi256_si128(index), divisor, reciprocal);
    const __m128 high =
        quick::singlesOfQuotients(_mm256_extracti128_si256(index, 1), divisor, reciprocal);
    const __m256 x = _mm256_set_m128(high, low);
    const __m256i q = _mm256_cvttps_epi32(x);
    const __m256 fr = _mm256_sub_ps(x, _mm256_cvtepi32_ps(q));  // exact
    __m256i from, rise;
    if constexpr (SourceAlign == 2) {
      // Sample q in the low half, q + 1 in the high one.
      const __m256i pair = _mm256_i32gather_epi32(reinterpret_cast<const int*>(samples), q, 2);
      from = _mm256_srai_epi32(_mm256_slli_epi32(pair, 16), 16);
      rise = _mm256_sub_epi32(_mm256_srai_epi32(pair, 16), from);
    } else {
      const __m256i bytes = _mm256_i32gather_epi32(reinterpret_cast<const int*>(samples), q, 1);
      const __m256i byte = _mm256_set1_epi32(0xFF);
      from = _mm256_slli_epi32(_mm256_and_si256(bytes, byte), 8);
      rise = _mm256_sub_epi32(
          _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(bytes, 8), byte), 8), from);
    }
    const __m256 f = _mm256_set_m128(
        levelsOfFour<SourceAlign>(_mm256_extracti128_si256(from, 1),
                                  _mm256_extracti128_si256(rise, 1), _mm256_extractf128_ps(fr, 1)),
        levelsOfFour<SourceAlign>(_mm256_castsi256_si128(from), _mm256_castsi256_si128(rise),
                                  _mm256_castps256_ps128(fr)));
    if constexpr (TargetAlign == 2) {
      __m256i value = _mm256_sub_epi32(_mm256_cvttps_epi32(f), _mm256_set1_epi32(32768));
      value = _mm256_min_epi32(_mm256_max_epi32(value, _mm256_set1_epi32(-32768)),
                               _mm256_set1_epi32(32767));
      const __m256i words = _mm256_permute4x64_epi64(_mm256_packs_epi32(value, value), 0x08);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * std::size_t(i - first)),
                       _mm256_castsi256_si128(words));
    } else {
      // A single times a power of two is exact.
      __m256i value = _mm256_cvttps_epi32(_mm256_mul_ps(f, _mm256_set1_ps(0.00390625f)));
      value =
          _mm256_min_epi32(_mm256_max_epi32(value, _mm256_setzero_si256()), _mm256_set1_epi32(255));
      const __m256i words = _mm256_packs_epi32(value, value);
      const __m256i bytes = _mm256_packus_epi16(words, words);
      const __m256i packed =
          _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 0, 0, 0, 0, 0, 0));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + std::size_t(i - first)),
                       _mm256_castsi256_si128(packed));
    }
  }
  return i;
}

#endif

template <int SourceAlign, int TargetAlign>
void SampleConverter::writeAll(std::uint8_t* out, std::int32_t first, std::int32_t count) const {
  std::int32_t i = first;
  const std::int32_t end = first + count;
#if defined(__x86_64__)
  if (SourceAlign != 0 && quickRatio_ && quick::processorHasAvx2()) {
    // The first positions, below 2^-12 under a high ratio, go one by one.
    for (; i < end && quick::singleOfQuotient(i, ratio_, perTarget_) < 0x1p-12f; ++i)
      store<TargetAlign>(out, i - first, sample<SourceAlign, TargetAlign>(i));
    i = writeEights<SourceAlign, TargetAlign>(samples_, sampleCount_, ratio_, perTarget_, out,
                                              first, i, end);
  }
#endif
  for (; i < end; ++i) store<TargetAlign>(out, i - first, sample<SourceAlign, TargetAlign>(i));
}

void SampleConverter::write(std::uint8_t* out, std::int32_t first, std::int32_t count) const {
  if (sourceAlign_ == 1 && targetAlign_ == 1) return writeAll<1, 1>(out, first, count);
  if (sourceAlign_ == 1 && targetAlign_ == 2) return writeAll<1, 2>(out, first, count);
  if (sourceAlign_ == 2 && targetAlign_ == 1) return writeAll<2, 1>(out, first, count);
  if (sourceAlign_ == 2 && targetAlign_ == 2) return writeAll<2, 2>(out, first, count);
  if (targetAlign_ == 1) return writeAll<0, 1>(out, first, count);
  if (targetAlign_ == 2) return writeAll<0, 2>(out, first, count);
}

std::int32_t convertSample(const WaveFormat& source, const std::uint8_t* samples,
                           std::int32_t sampleCount, const WaveFormat& target,
                           std::int32_t targetIndex) {
  return SampleConverter(source, samples, sampleCount, target)(targetIndex);
}

}  // namespace marivel
