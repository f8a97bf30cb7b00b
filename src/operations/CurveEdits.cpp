// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/CurveEdits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "document/SoundDocument.h"
#include "operations/DoublePrecision.h"
#include "operations/NoiseGenerator.h"
#include "operations/SampleConverter.h"
#include "wavefile/SampleCodec.h"

namespace marivel {

namespace {

// ---------------------------------------------------------------- extended precision
// The formulas step by step. They decide every result: the quicker double-precision forms
// below are used only where they are shown to give the same values.

// Truncated toward zero, then clamped to lo..hi (lo <= 0 <= hi); a value beyond the range
// never reaches the integer conversion.
std::int32_t truncClamped(long double x, std::int32_t lo, std::int32_t hi) {
  if (!(x > lo)) return lo;
  if (x >= hi) return hi;
  return std::int32_t(x);
}

// The fractional part of t / period for a time t >= 0. Far beyond any real sound, and
// without a positive period, the phase is taken as 0.
long double phaseOf(long double t, float period) {
  const long double cycles = t / period;
  if (!(cycles >= 0 && cycles < 0x1p63L)) return 0.0L;
  return cycles - std::trunc(cycles);
}

// The curve's value at 0 <= phase < 1. Rounded to single, the position can reach
// PointCount, which the modulo turns into point 0.
long double curveValue(const EditCurve& curve, long double phase) {
  const int count = curve.PointCount;
  const float position = float(phase * count);
  const int k = int(position);
  const float frac = float(position - k);
  const int cur = curve.Points[std::size_t(k % count)];
  const int next = curve.Points[std::size_t((k + 1 + count) % count)];
  return (next - cur) * (long double)frac + cur;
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
    }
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
    return float((curveValue(curve_, phaseOf(exact(), period_)) - shift_) * scale_);
  }

  // at() for the times of the sample offsets begin..begin+n-1 on the clock, into factors.
  void atOffsets(const SampleClock& clock, std::int32_t begin, std::int32_t n, float* factors) {
    std::int32_t i = 0;
#if defined(__x86_64__)
    if (periodsPerSecond > 0 && clock.byReciprocalBelow(begin + n) && quick::processorHasAvx2())
      i = atFoursOfOffsets(clock, begin, n, factors);
#endif
    for (; i < n; ++i) factors[i] = atTime(clock.secondsAt(begin + i));
  }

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
        // decidesSingle, lane by lane.
        const __m256i below =
            _mm256_and_si256(_mm256_castpd_si256(y), _mm256_set1_epi64x(0x1FFFFFFF));
        const __m256i offHalf = _mm256_sub_epi64(below, _mm256_set1_epi64x((1 << 28) - 16));
        const __m256i near =
            _mm256_cmpeq_epi64(_mm256_srli_epi64(offHalf, 5), _mm256_setzero_si256());
        decided &= ~_mm256_movemask_pd(_mm256_castsi256_pd(near));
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
  // The positions of the whole periods before the last time read, and their end; none read
  // yet.
  double wholePositions_ = 0;
  double wholeEnd_ = -std::numeric_limits<double>::infinity();
  // Indexed by the position's whole part, 0..count_ (count_ is point 0 again).
  std::array<double, 256> from_{};
  std::array<double, 256> rise_{};
};

// ---------------------------------------------------------------- sounds

// True when selStart..selEnd names samples of the sound; an empty sound has none.
bool selects(const SoundSlot& sound, std::int64_t selStart, std::int64_t selEnd) {
  return 1 <= selStart && selStart <= selEnd && selEnd <= sound.heldSamples();
}

bool perSample(std::size_t align) { return align == 1 || align == 2; }

// A sound of the current format made of bytes holding samples samples.
SoundSlot soundOf(const SoundSlot& current, ByteBlock bytes, std::int64_t samples) {
  SoundSlot sound;
  sound.format = current.format;
  sound.sampleCount = std::int32_t(samples);
  sound.byteCount = std::int32_t(bytes.size());
  sound.duration = durationOf(samples, current.format.nSamplesPerSec);
  sound.bytes = std::move(bytes);
  return sound;
}

// A copy of the current sound whose selected samples newSample changes, in increasing
// order. newSample(factor, sample, offset, wide) gets the mode's factor at the sample's phase
// ((value - shift) x scale stored as single), the current sample (0..255, or -32768..32767
// when wide) and its offset from the first selected sample, and returns the new sample,
// truncated and clamped. Samples of other widths are carried unchanged.
template <class NewSample>
SoundSlot inPlacePass(const SoundSlot& current, const CurveEditInputs& inputs, int shift,
                      long double scale, NewSample newSample) {
  SoundSlot work = copyOfSound(current);
  const std::size_t align = current.format.nBlockAlign;
  if (!perSample(align) || !selects(current, inputs.selStart, inputs.selEnd)) return work;
  const SampleClock clock(current.format.nSamplesPerSec);
  std::uint8_t* const first = work.data() + std::size_t(inputs.selStart - 1) * align;
  const std::int32_t selected = inputs.selEnd - inputs.selStart + 1;
  CurveReader curve(inputs.curve, inputs.period, shift, scale);
  // The factors of a block of samples first, then the samples: each loop stays short.
  constexpr std::int32_t Block = 256;
  std::array<float, Block> factors;
  for (std::int32_t begin = 0; begin < selected; begin += Block) {
    const std::int32_t n = std::min(Block, selected - begin);
    curve.atOffsets(clock, begin, n, factors.data());
    std::uint8_t* at = first + std::size_t(begin) * align;
    if (align == 2 && std::endian::native == std::endian::little) {
      // The samples of the block as numbers, so that a simple mode's loop can be vectorised.
      std::array<std::int16_t, Block> samples;
      std::memcpy(samples.data(), at, std::size_t(n) * 2);
      for (std::int32_t i = 0; i < n; ++i) {
        samples[std::size_t(i)] = std::int16_t(
            newSample(factors[std::size_t(i)], samples[std::size_t(i)], begin + i, true));
      }
      std::memcpy(at, samples.data(), std::size_t(n) * 2);
    } else if (align == 2) {
      for (std::int32_t i = 0; i < n; ++i, at += 2)
        writeSample(at, 2, newSample(factors[std::size_t(i)], readSample(at, 2), begin + i, true));
    } else {
      for (std::int32_t i = 0; i < n; ++i, ++at)
        writeSample(at, 1, newSample(factors[std::size_t(i)], readSample(at, 1), begin + i, false));
    }
  }
  return work;
}

// The pitch step for a curve value f (0..99): half to almost double speed.
float stepFor(float f) {
  // The double form differs from the extended one by less than 2^-50, in either order of the
  // sums; adding the last two first shortens the chain the pitch loop waits on.
  const double fd = f;
  if (const std::optional<float> quick =
          singleWithin(0.0001 * fd * fd + (0.005 * fd + 0.5), 0x1p-47))
    return *quick;
  const long double fl = f;
  return float(0.0001L * fl * fl + 0.005L * fl + 0.5L);
}

}  // namespace

long double CurveValue(const EditCurve& curve, long double phase) {
  // Only a phase outside 0..1 could reach past the points; it is taken as phase 0.
  return curveValue(curve, phase >= 0 && phase < 1 ? phase : 0);
}

long double samplePhase(std::int32_t offset, std::uint32_t rate, float period) {
  return phaseOf(SampleClock(rate).secondsAt(offset), period);
}

SoundSlot waveformEdit(const SoundSlot& current, const CurveEditInputs& inputs, int volumePercent) {
  const long double volume = volumePercent * 0.01L;
  return inPlacePass(
      current, inputs, 50, 0.01L, [volume](float v, std::int32_t sample, std::int32_t, bool wide) {
        const int height = wide ? 65535 : 255;
        // height x v is exact; with the volume it is off by 2^-51 of itself at most, and
        // the sums by less than 2^-36 in all.
        const double added = height * double(v) * double(volume);
        const double x = wide ? added + sample : added + (sample - 128) + 128;
        const std::int32_t lo = wide ? -32768 : 0, hi = wide ? 32767 : 255;
        if (const auto quick = truncClampedWithin(x, added == 0 ? 0 : 0x1p-30, lo, hi))
          return *quick;
        const long double exact = height * (long double)v * volume;
        return truncClamped(wide ? exact + sample : exact + (sample - 128) + 128, lo, hi);
      });
}

SoundSlot volumeEdit(const SoundSlot& current, const CurveEditInputs& inputs) {
  // A single times a sample is exact in double precision.
  return inPlacePass(current, inputs, 0, 0.02L,
                     [](float g, std::int32_t sample, std::int32_t, bool wide) {
                       if (!wide)
                         return truncClampedExact((sample - 128) * double(g), -128, 127) + 128;
                       return truncClampedExact(sample * double(g), -32768, 32767);
                     });
}

SoundSlot noiseEdit(const SoundSlot& current, const CurveEditInputs& inputs,
                    NoiseGenerator& noise) {
  return inPlacePass(
      current, inputs, 0, 0.01L, [&noise](float m, std::int32_t sample, std::int32_t, bool wide) {
        // 256 m, 128 m and m (r - 32768) are exact in single or double precision. The blends
        // are exact in double as well unless m is tiny and not 0.
        if (!wide) {
          const auto r = std::int32_t(noise.below(std::uint32_t(256 * m)));
          const auto centre = std::int32_t(128 * m);
          if (m == 0 || m >= 0x1p-20f)
            return truncClampedExact((1 - double(m)) * (sample - 128) + (r - centre), -128, 127) +
                   128;
          return truncClamped((1 - (long double)m) * (sample - 128) + (r - centre), -128, 127) +
                 128;
        }
        const auto r = std::int32_t(noise.below(65536));
        const auto added = std::int32_t(double(m) * (r - 32768));
        if (m == 0 || m >= 0x1p-12f)
          return truncClampedExact((1 - double(m)) * sample + added, -32768, 32767);
        return truncClamped((1 - (long double)m) * sample + added, -32768, 32767);
      });
}

SoundSlot mixEdit(const SoundSlot& current, const CurveEditInputs& inputs,
                  const SoundSlot& mixing) {
  // The mixing sound at the same time offset from the selection's start, in the current
  // rate and width; silence where it has ended.
  const SampleConverter converted(mixing.format, mixing.data(), mixing.heldSamples(),
                                  current.format);
  return inPlacePass(
      current, inputs, 0, 0.01L, [&](float v, std::int32_t sample, std::int32_t offset, bool wide) {
        const std::int32_t m = converted(offset);
        // Exact in double precision unless v is tiny and not 0.
        if (!wide) {
          if (v == 0 || v >= 0x1p-20f)
            return truncClampedExact((m - 128) * double(v) + (sample - 128), -128, 127) + 128;
          return truncClamped((m - 128) * (long double)v + (sample - 128), -128, 127) + 128;
        }
        if (v == 0 || v >= 0x1p-12f)
          return truncClampedExact(m * double(v) + sample, -32768, 32767);
        return truncClamped(m * (long double)v + sample, -32768, 32767);
      });
}

[[gnu::target_clones("avx2", "default")]] SoundSlot pitchEdit(const SoundSlot& current,
                                                              const CurveEditInputs& inputs) {
  if (!selects(current, inputs.selStart, inputs.selEnd)) return copyOfSound(current);
  const std::size_t align = current.format.nBlockAlign;
  const std::uint32_t rate = current.format.nSamplesPerSec;
  const std::int64_t count = current.heldSamples();
  const std::int64_t start = inputs.selStart;
  const std::int64_t end = inputs.selEnd;
  // The output buffer: 10 seconds, and never more than a sound's byte count can say.
  const std::int64_t limit = std::min<std::int64_t>(
      10 * std::int64_t(rate), std::numeric_limits<std::int32_t>::max() / std::int64_t(align));
  const std::uint8_t* source = current.data();
  ByteBlock out;
  std::int64_t j;  // the next output sample, 1-based
  if (start > limit) {
    // The part before the selection fills the buffer by itself.
    out.assign(source, source + limit * align);
    j = limit;
  } else {
    // Room for the slowest speed, half, over the whole selection; more only where the read
    // position stops advancing.
    out.resize(std::size_t(std::min(limit, count + (end - start) + 2)) * align);
    std::copy_n(source, (start - 1) * align, out.data());
    j = start;
    CurveReader curve(inputs.curve, inputs.period, 0, 1.0L);
    // Off by 2^-51 at most in all: the reciprocals, their product and the step's product.
    const double periodsPerSample = (1.0 / rate) * curve.periodsPerSecond;
    // Apart from the cycles, so that the chain from one step to the next is a product shorter.
    const double positionsPerSample = periodsPerSample * inputs.curve.PointCount;
    float x = float(start);
    for (;;) {
      // The curve runs on the time of the sound read so far, not stored as single.
      const double read = double(x) - start;  // exact
      const float f = curve.at(read * periodsPerSample, read * positionsPerSample,
                               [&] { return ((long double)x - start) / rate; });
      // The exact sum of two singles fits in extended precision: one rounding either way.
      x = x + stepFor(f);
      if (double(x) > double(end)) break;
      const auto q = std::int64_t(x);
      const float fr = x - float(q);  // exact
      const std::size_t at = std::size_t(j - 1) * align;
      if (at + align > out.size()) out.resize(std::min(2 * out.size() + align, limit * align));
      if (perSample(align)) {
        // A read past the last sample takes the last sample. The interpolation is exact in
        // double precision, so its truncation is the extended one.
        const std::int32_t a = readSample(source + std::min(q, count - 1) * align, align);
        const std::int32_t b = readSample(source + std::min(q + 1, count - 1) * align, align);
        writeSample(out.data() + at, align, std::int32_t((b - a) * double(fr) + a));
      }
      if (++j > limit) {
        j = limit;
        break;
      }
    }
  }
  // The tail follows the last placed sample.
  std::int64_t tail = count - end;
  if (j + tail > limit) tail = limit - j;
  const auto placed = std::size_t(std::max<std::int64_t>(j - 1, 0));
  out.resize((placed + tail) * align);
  std::copy_n(source + end * align, tail * align, out.data() + placed * align);
  j += tail;
  // The last placed sample is not part of the result, nor is the sample after the
  // selection's start; a sound of two samples or fewer can come out empty, never shorter.
  const std::int64_t samples = std::max<std::int64_t>(j - 2, 0);
  out.resize(std::size_t(samples) * align);
  return soundOf(current, std::move(out), samples);
}

SoundSlot deleteEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  if (!selects(current, selStart, selEnd)) return copyOfSound(current);
  const std::size_t align = current.format.nBlockAlign;
  const std::int64_t count = current.heldSamples();
  const std::uint8_t* source = current.data();
  ByteBlock out(source, source + std::size_t(selStart - 1) * align);
  out.insert(out.end(), source + std::size_t(selEnd) * align, source + count * align);
  std::int64_t samples = (selStart - 1) + (count - selEnd);
  if (samples == 0) {
    // Deleting everything leaves one silent sample; a width without silence gets zeros.
    out.assign(align, align == 1 ? 128 : 0);
    samples = 1;
  }
  return soundOf(current, std::move(out), samples);
}

}  // namespace marivel
