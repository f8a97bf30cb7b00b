// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The curve read at the times of the samples, for the curve-driven edits: the formulas as
// written, in extended precision, and the double-precision forms used only where the facts
// of DoublePrecision.h show that they give the same values. Only the edits include it;
// everything is inline so that the loops over the samples keep it in their reach.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "curve/EditCurve.h"
#include "operations/DoublePrecision.h"

namespace marivel::sampling {

// ---------------------------------------------------------------- extended precision
// The formulas step by step. They decide every result: the quicker double-precision forms
// below are used only where they are shown to give the same values.

// Truncated toward zero, then clamped to lo..hi (lo <= 0 <= hi); a value beyond the range
// never reaches the integer conversion.
inline std::int32_t truncClamped(long double x, std::int32_t lo, std::int32_t hi) {
  if (!(x > lo)) return lo;
  if (x >= hi) return hi;
  return std::int32_t(x);
}

// The fractional part of t / period for a time t >= 0. Far beyond any real sound, and
// without a positive period, the phase is taken as 0.
inline long double phaseOf(long double t, float period) {
  const long double cycles = t / period;
  if (!(cycles >= 0 && cycles < 0x1p63L)) return 0.0L;
  return cycles - std::trunc(cycles);
}

// The curve's value at 0 <= phase < 1. Rounded to single, the position can reach
// PointCount, which the modulo turns into point 0.
inline long double curveValueAt(const EditCurve& curve, long double phase) {
  const int count = curve.PointCount;
  const float position = float(phase * count);
  const int k = int(position);
  const float frac = float(position - k);
  const int cur = curve.Points[std::size_t(k % count)];
  const int next = curve.Points[std::size_t((k + 1 + count) % count)];
  return (next - cur) * (long double)frac + cur;
}

// The curve read once, along of span (0 <= along <= span): the position
// p = along x (PointCount - 1) / span (0 when span is 0), at most PointCount - 1;
// k = min(trunc(p), PointCount - 2), frac = p - k, and the value
// Points[k] + (Points[k + 1] - Points[k]) x frac, all in extended precision.
inline long double onceValueAt(const EditCurve& curve, long double along, long double span) {
  const int last = curve.PointCount - 1;
  const long double p = span > 0 ? std::min<long double>(along * last / span, last) : 0;
  const int k = std::min(int(p), last - 1);
  const int cur = curve.Points[std::size_t(k)];
  const int next = curve.Points[std::size_t(k + 1)];
  return (next - cur) * (p - k) + cur;
}

// (offset / rate) stored as single, for offsets 0 .. 2^31 - 1.
class SampleClock {
 public:
  explicit SampleClock(std::uint32_t rate) : rate_(rate), perSample_(1.0 / rate) {}

  float secondsAt(std::int64_t offset) const {
    // With the reciprocal the quotient is off by 2^-52 of itself at most. Below 2^24 samples
    // and 2^26 per second no quotient of whole numbers is the midpoint between two singles,
    // nor within 2^-51 of one, so it rounds to the single of the exact quotient.
    if (offset < (1 << 24) && rate_ < (1u << 26)) return float(double(offset) * perSample_);
    // Below 2^29 the double quotient, off by 2^-53, lands on a midpoint only if it is one.
    if (rate_ < (1u << 29)) return float(double(offset) / rate_);
    return float((long double)offset / rate_);
  }

  // True when every offset below end takes the first, quickest form, offset x perSample().
  bool byReciprocalBelow(std::int64_t end) const { return end <= (1 << 24) && rate_ < (1u << 26); }
  double perSample() const { return perSample_; }

 private:
  std::uint32_t rate_;
  double perSample_;
};

// ---------------------------------------------------------------- the double-precision forms
using quick::singleNear;
using quick::singleWithin;
using quick::truncClampedExact;
using quick::truncClampedWithin;

// The curve read at increasing times t: (value - shift) x scale stored as single, where
// value is the curve's value at the phase of t.
class CurveReader {
 public:
  CurveReader(const EditCurve& curve, float period, int shift, long double scale)
      : periodsPerSecond(1.0 / period),
        curve_(curve),
        period_(period),
        count_(curve.PointCount),
        shift_(shift),
        scale_(scale),
        scaleDouble_(double(scale)),
        valueItself_(shift == 0 && scale == 1) {
    // Each point and the step to the next, ready for the interpolation.
    for (int k = 0; k <= count_; ++k) {
      const int cur = curve.Points[std::size_t(k % count_)];
      from_[std::size_t(k)] = cur;
      rise_[std::size_t(k)] = curve.Points[std::size_t((k + 1) % count_)] - cur;
      flat_ = flat_ && rise_[std::size_t(k)] == 0;
    }
    // On a flat curve every value is its point: the rise times any fraction is 0.
    flatFactor_ = float((curveValueAt(curve, 0) - shift_) * scale_);
  }

  // cycles: t / period in double, no less than at the call before, within 2^-50 of the
  // extended quotient relatively; exact() gives t in extended precision.
  template <class ExactTime>
  float at(double cycles, ExactTime exact) {
    return at(cycles, cycles * count_, exact);
  }

  // The same with positions, cycles x PointCount found apart, as close to the exact product
  // as the cycles are to the exact quotient (within 2^-50 relatively), or rounded from them.
  template <class ExactTime>
  float at(double cycles, double positions, ExactTime exact) {
    if (const std::optional<float> quick = quickly(cycles, positions)) return *quick;
    return float((curveValueAt(curve_, phaseOf(exact(), period_)) - shift_) * scale_);
  }

  // at() for the times of the sample offsets begin..begin+n-1 on the clock, into factors.
  void atOffsets(const SampleClock& clock, std::int32_t begin, std::int32_t n, float* factors) {
    if (flat_) {
      std::fill_n(factors, n, flatFactor_);
      return;
    }
    std::int32_t i = 0;
#if defined(__x86_64__)
    if (periodsPerSecond > 0 && clock.byReciprocalBelow(begin + n) && quick::processorHasAvx2())
      i = atFoursOfOffsets(clock, begin, n, factors);
#endif
    for (; i < n; ++i) factors[i] = atTime(clock.secondsAt(begin + i));
  }

  // True when every time has the same factor.
  bool flat() const { return flat_; }

  const double periodsPerSecond;

 private:
  float atTime(float t) {
    return at(t * periodsPerSecond, [t] { return (long double)t; });
  }

#if defined(__x86_64__)
  // table[k] for four k. (The masked form: the plain one warns of an undefined start.)
  [[gnu::target("avx2"), gnu::always_inline]] static __m256d gather(
      const std::array<double, 256>& table, __m128i k) {
    return _mm256_mask_i32gather_pd(_mm256_setzero_pd(), table.data(), k,
                                    _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
  }

  // quickly() for four times at once, with the same operations and so the same results and
  // the same cases left undecided, which at() then takes one by one. Returns the number of
  // times done, a multiple of four.
  [[gnu::target("avx2")]] std::int32_t atFoursOfOffsets(const SampleClock& clock,
                                                        std::int32_t begin, std::int32_t n,
                                                        float* factors) {
    const __m256d perSample = _mm256_set1_pd(clock.perSample());
    const __m256d perSecond = _mm256_set1_pd(periodsPerSecond);
    const __m256d count = _mm256_set1_pd(count_);
    const __m256d shift = _mm256_set1_pd(shift_);
    const __m256d scale = _mm256_set1_pd(scaleDouble_);
    const __m128i lastPoint = _mm_set1_epi32(count_);
    std::int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
      const __m128i offsets = _mm_add_epi32(_mm_set1_epi32(begin + i), _mm_setr_epi32(0, 1, 2, 3));
      const __m128 t = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtepi32_pd(offsets), perSample));
      const __m256d cycles = _mm256_mul_pd(_mm256_cvtps_pd(t), perSecond);
      const __m256d positions = _mm256_mul_pd(cycles, count);
      const __m256d cyclesError = _mm256_mul_pd(cycles, _mm256_set1_pd(0x1p-49));
      const __m256d whole = _mm256_floor_pd(_mm256_sub_pd(cycles, cyclesError));
      const __m256d sure = _mm256_and_pd(
          _mm256_and_pd(
              _mm256_cmp_pd(_mm256_floor_pd(_mm256_add_pd(cycles, cyclesError)), whole, _CMP_EQ_OQ),
              _mm256_cmp_pd(cycles, _mm256_setzero_pd(), _CMP_GE_OQ)),
          _mm256_cmp_pd(cycles, _mm256_set1_pd(0x1p44), _CMP_LT_OQ));
      const __m256d scaled = _mm256_sub_pd(positions, _mm256_mul_pd(whole, count));
      const __m256d bound = _mm256_add_pd(_mm256_mul_pd(count, cyclesError),
                                          _mm256_mul_pd(scaled, _mm256_set1_pd(0x1p-50)));
      const __m128 position = _mm256_cvtpd_ps(scaled);
      const __m128i bits = _mm_castps_si128(position);
      const __m128i rounded = _mm_and_si128(
          _mm_cmpeq_epi32(_mm_castps_si128(_mm256_cvtpd_ps(_mm256_sub_pd(scaled, bound))), bits),
          _mm_cmpeq_epi32(_mm_castps_si128(_mm256_cvtpd_ps(_mm256_add_pd(scaled, bound))), bits));
      const __m128 away = _mm_or_ps(_mm_cmpge_ps(position, _mm_set1_ps(0x1p-23f)),
                                    _mm_cmpeq_ps(position, _mm_setzero_ps()));
      // Undecided lanes may hold any whole part: kept within the tables.
      const __m128i k =
          _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(scaled), _mm_setzero_si128()), lastPoint);
      const __m128 frac = _mm_sub_ps(position, _mm_cvtepi32_ps(k));
      const __m256d value =
          _mm256_add_pd(_mm256_mul_pd(gather(rise_, k), _mm256_cvtps_pd(frac)), gather(from_, k));
      int decided = _mm256_movemask_pd(sure) & _mm_movemask_ps(_mm_castsi128_ps(rounded)) &
                    _mm_movemask_ps(away);
      __m128 factor;
      if (valueItself_) {
        factor = _mm256_cvtpd_ps(value);
      } else {
        const __m256d y = _mm256_mul_pd(_mm256_sub_pd(value, shift), scale);
        factor = _mm256_cvtpd_ps(y);
        decided &= quick::decidesSingles(y);
      }
      _mm_storeu_ps(factors + i, factor);
      if (decided != 0xF) {
        for (int lane = 0; lane < 4; ++lane)
          if (!(decided >> lane & 1)) factors[i + lane] = atTime(clock.secondsAt(begin + i + lane));
      }
    }
    return i;
  }
#endif

  MARIVEL_HOT std::optional<float> quickly(double cycles, double positions) {
    if (flat_) return flatFactor_;
    // At least twice the distance between these cycles and the extended ones.
    const double cyclesError = cycles * 0x1p-49;
    // Under a positive period the cycles never decrease, so neither does their lower end:
    // only the upper one can leave the period.
    if (!(cycles + cyclesError < wholeEnd_)) {
      if (!(periodsPerSecond > 0 && cycles >= 0 && cycles < 0x1p44)) return std::nullopt;
      const double whole = std::floor(cycles - cyclesError);
      if (std::floor(cycles + cyclesError) != whole) return std::nullopt;  // at a period's end
      wholePositions_ = whole * count_;                                    // exact below 2^52
      wholeEnd_ = whole + 1;
    }
    // The whole periods are the extended ones too, their positions are taken away exactly,
    // and the phase differs by the cycles' error (which leaves room for the positions'
    // rounding).
    const double scaled = positions - wholePositions_;
    const std::optional<float> position =
        singleWithin(scaled, count_ * cyclesError + scaled * 0x1p-50);
    if (!position) return std::nullopt;
    // The whole part of scaled, while the position is still being rounded; a position rounded
    // up to the next point gives frac = 1 and the same value.
    const int whole = int(scaled);
    const auto k = std::size_t(whole);
    // frac = position - k, exact in single as in double: found in double, one conversion
    // shorter.
    const double frac = double(*position) - double(whole);
    // From a position of 2^-23 on, frac has no bit below 2^-46, and the value (below 2^7) is
    // exact in double; so it is at position 0. Its factor is then 0 or at least 2^-60.
    if (!(*position >= 0x1p-23f || *position == 0)) return std::nullopt;
    const double value = rise_[k] * frac + from_[k];
    if (valueItself_) return float(value);
    return singleNear((value - shift_) * scaleDouble_);
  }

  const EditCurve& curve_;
  float period_;
  int count_;
  int shift_;
  long double scale_;
  double scaleDouble_;
  bool valueItself_;
  bool flat_ = true;
  float flatFactor_;
  // The positions of the whole periods before the last time read, and their end; none read
  // yet.
  double wholePositions_ = 0;
  double wholeEnd_ = -std::numeric_limits<double>::infinity();
  // Indexed by the position's whole part, 0..count_ (count_ is point 0 again).
  std::array<double, 256> from_{};
  std::array<double, 256> rise_{};
};

}  // namespace marivel::sampling
