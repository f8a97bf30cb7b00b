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
#include "operations/CurveSampling.h"
#include "operations/DoublePrecision.h"
#include "operations/NoiseGenerator.h"
#include "operations/SampleConverter.h"
#include "wavefile/FreshBlock.h"
#include "wavefile/SampleCodec.h"

namespace marivel {

namespace {

using quick::singleNear;
using quick::singleWithin;
using quick::truncClampedExact;
using quick::truncClampedWithin;
using sampling::CurveReader;
using sampling::phaseOf;
using sampling::SampleClock;
using sampling::truncClamped;

// ---------------------------------------------------------------- sounds

// True when selStart..selEnd names samples of the sound; an empty sound has none.
bool selects(const SoundSlot& sound, std::int64_t selStart, std::int64_t selEnd) {
  return 1 <= selStart && selStart <= selEnd && selEnd <= sound.sampleCount();
}

bool perSample(std::size_t align) { return align == 1 || align == 2; }

// The samples an in-place pass takes at a time.
constexpr std::int32_t PassBlock = 256;

// change(samples) on the n 16-bit samples at at, in the machine's order, as numbers: a plain
// loop over them can be vectorised.
template <class Change>
void asSamples(std::uint8_t* at, std::int32_t n, Change change) {
  std::array<std::int16_t, PassBlock> samples;
  std::memcpy(samples.data(), at, std::size_t(n) * 2);
  change(samples.data());
  std::memcpy(at, samples.data(), std::size_t(n) * 2);
}

// A copy of the current sound whose selected samples newSample changes, in increasing
// order. newSample(factor, sample, offset, wide) gets the mode's factor at the sample's phase
// ((value - shift) x scale stored as single), the current sample (0..255, or -32768..32767
// when wide) and its offset from the first selected sample, and returns the new sample,
// truncated and clamped. Samples of other widths are carried unchanged. Where 16-bit samples
// are held in the machine's order, wideBlock(factors, at, begin, n) changes a block of n of
// them at the bytes at, offsets begin.., in place, as newSample would one by one.
template <class NewSample, class WideBlock>
SoundSlot inPlacePass(const SoundSlot& current, const CurveEditInputs& inputs, int shift,
                      long double scale, NewSample newSample, WideBlock wideBlock) {
  SoundSlot work = copyOfSound(current);
  const std::size_t align = current.format().nBlockAlign;
  if (!perSample(align) || !selects(current, inputs.selStart, inputs.selEnd)) return work;
  const SampleClock clock(current.format().nSamplesPerSec);
  std::uint8_t* const first = work.writableData() + std::size_t(inputs.selStart - 1) * align;
  const std::int32_t selected = inputs.selEnd - inputs.selStart + 1;
  CurveReader curve(inputs.curve, inputs.period, shift, scale);
  // The factors of a block of samples first, then the samples: each loop stays short. On a
  // flat curve the factors of one block serve all.
  std::array<float, PassBlock> factors;
  if (curve.flat()) curve.atOffsets(clock, 0, PassBlock, factors.data());
  for (std::int32_t begin = 0; begin < selected; begin += PassBlock) {
    const std::int32_t n = std::min(PassBlock, selected - begin);
    if (!curve.flat()) curve.atOffsets(clock, begin, n, factors.data());
    std::uint8_t* at = first + std::size_t(begin) * align;
    if (align == 2 && std::endian::native == std::endian::little) {
      wideBlock(factors.data(), at, begin, n);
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

template <class NewSample>
SoundSlot inPlacePass(const SoundSlot& current, const CurveEditInputs& inputs, int shift,
                      long double scale, NewSample newSample) {
  return inPlacePass(
      current, inputs, shift, scale, newSample,
      [&](const float* factors, std::uint8_t* at, std::int32_t begin, std::int32_t n) {
        asSamples(at, n, [&](std::int16_t* samples) {
          for (std::int32_t i = 0; i < n; ++i)
            samples[i] = std::int16_t(newSample(factors[i], samples[i], begin + i, true));
        });
      });
}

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

// A 16-bit sample with the mixing sample m added, by v >= 0. Exact in double precision
// unless v is tiny and not 0.
std::int32_t mixedSixteenBit(float v, std::int32_t sample, std::int32_t m) {
  if (v == 0 || v >= 0x1p-12f) return truncClampedExact(m * double(v) + sample, -32768, 32767);
  return truncClamped(m * (long double)v + sample, -32768, 32767);
}

#if defined(__x86_64__)
// The n 16-bit samples at at (in the machine's order) times their factors, or where mixing
// is given, the 16-bit samples there times the factors added to them; truncated and
// clamped, eight at a time in vectors. The plain forms' operations lane by lane: a product
// of a 16-bit whole number and a single is exact in double precision, and so is a sum with
// a sample unless the factor is tiny and not 0 (those eight samples go the plain way);
// the factors (at most 255 x 0.02) keep the results well within 32 bits, where the
// conversion truncates as the plain one does, and the saturating pack to 16 bits is the
// clamp. Returns the samples done, a multiple of eight.
[[gnu::target_clones("avx2", "default")]] std::int32_t productsSixteenBit(
    const float* factors, const std::uint8_t* mixing, std::uint8_t* at, std::int32_t n) {
  using Ints = std::int32_t __attribute__((vector_size(16)));
  using Singles = float __attribute__((vector_size(16)));
  using Doubles = double __attribute__((vector_size(32)));
  // Each sample's sign spread over the upper half of its lane.
  const auto widened = [](const std::uint8_t* from, Ints(&halves)[2]) {
    const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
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
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 2 * i),
                     _mm_packs_epi32(truncated[0], truncated[1]));
  }
  return i;
}
#endif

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

// inPlacePass's wideBlock from two parts: quickly(factors, at, begin, n) changes the first
// samples of a block and returns how many, newSample the rest one by one.
template <class Quickly, class NewSample>
auto sixteenBitBlocks(Quickly quickly, NewSample newSample) {
  return [=](const float* factors, std::uint8_t* at, std::int32_t begin, std::int32_t n) {
    for (std::int32_t i = quickly(factors, at, begin, n); i < n; ++i) {
      std::uint8_t* sample = at + 2 * i;
      writeSigned16(sample, newSample(factors[i], readSigned16(sample), begin + i, true));
    }
  };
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

// The end of the pitch edit: the samples after the selection follow the last placed one
// (output sample j, 1-based), within the buffer's limit.
SoundSlot withPitchTail(const SoundSlot& current, ByteBlock out, std::int64_t j, std::int64_t end,
                        std::int64_t limit) {
  const std::size_t align = current.format().nBlockAlign;
  const std::uint8_t* source = current.data();
  std::int64_t tail = current.sampleCount() - end;
  if (j + tail > limit) tail = limit - j;
  const auto placed = std::size_t(std::max<std::int64_t>(j - 1, 0));
  out.resize((placed + tail) * align);
  std::copy_n(source + end * align, tail * align, out.data() + placed * align);
  j += tail;
  // The last placed sample is not part of the result, nor is the sample after the
  // selection's start; a sound of two samples or fewer can come out empty, never shorter.
  const std::int64_t samples = std::max<std::int64_t>(j - 2, 0);
  out.resize(std::size_t(samples) * align);
  return SoundSlot(current.format(), std::move(out));
}

}  // namespace

long double curveValue(const EditCurve& curve, long double phase) {
  // Only a phase outside 0..1 could reach past the points; it is taken as phase 0.
  return sampling::curveValueAt(curve, phase >= 0 && phase < 1 ? phase : 0);
}

long double samplePhase(std::int32_t offset, std::uint32_t rate, float period) {
  return phaseOf(SampleClock(rate).secondsAt(offset), period);
}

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

SoundSlot volumeEdit(const SoundSlot& current, const CurveEditInputs& inputs) {
  // A single times a sample is exact in double precision.
  const auto newSample = [](float g, std::int32_t sample, std::int32_t, bool wide) {
    if (!wide) return truncClampedExact((sample - 128) * double(g), -128, 127) + 128;
    return truncClampedExact(sample * double(g), -32768, 32767);
  };
  return inPlacePass(current, inputs, 0, 0.02L, newSample,
                     sixteenBitBlocks(
                         [](const float* factors, std::uint8_t* at, std::int32_t, std::int32_t n) {
#if defined(__x86_64__)
                           return productsSixteenBit(factors, nullptr, at, n);
#else
                           return 0;
#endif
                         },
                         newSample));
}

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

SoundSlot mixEdit(const SoundSlot& current, const CurveEditInputs& inputs,
                  const SoundSlot& mixing) {
  // The mixing sound at the same time offset from the selection's start, in the current
  // rate and width; silence where it has ended.
  const SampleConverter converted(mixing.format(), mixing.data(), mixing.sampleCount(),
                                  current.format());
  const auto newSample = [&](float v, std::int32_t sample, std::int32_t offset, bool wide) {
    const std::int32_t m = converted(offset);
    if (wide) return mixedSixteenBit(v, sample, m);
    // Exact in double precision unless v is tiny and not 0.
    if (v == 0 || v >= 0x1p-20f)
      return truncClampedExact((m - 128) * double(v) + (sample - 128), -128, 127) + 128;
    return truncClamped((m - 128) * (long double)v + (sample - 128), -128, 127) + 128;
  };
  return inPlacePass(current, inputs, 0, 0.01L, newSample,
                     sixteenBitBlocks(
                         [&](const float* v, std::uint8_t* at, [[maybe_unused]] std::int32_t begin,
                             std::int32_t n) {
#if defined(__x86_64__)
                           // The block's mixing samples first.
                           std::array<std::uint8_t, 2 * PassBlock> mixed;
                           converted.write(mixed.data(), begin, n);
                           return productsSixteenBit(v, mixed.data(), at, n);
#else
                           return 0;
#endif
                         },
                         newSample));
}

[[gnu::target_clones("avx2", "default")]] SoundSlot pitchEdit(const SoundSlot& current,
                                                              const CurveEditInputs& inputs) {
  if (!selects(current, inputs.selStart, inputs.selEnd)) return copyOfSound(current);
  const std::size_t align = current.format().nBlockAlign;
  const std::uint32_t rate = current.format().nSamplesPerSec;
  const std::int64_t count = current.sampleCount();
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
    reserveForWriting(out, std::size_t(limit * align));
    out.assign(source, source + limit * align);
    j = limit;
  } else {
    // Room for the slowest speed, half, over the whole selection; more only where the read
    // position stops advancing.
    const auto room = std::size_t(std::min(limit, count + (end - start) + 2)) * align;
    reserveForWriting(out, room);
    out.resize(room);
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
  return withPitchTail(current, std::move(out), j, end, limit);
}

SoundSlot deleteEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  if (!selects(current, selStart, selEnd)) return copyOfSound(current);
  const std::size_t align = current.format().nBlockAlign;
  const std::int64_t count = current.sampleCount();
  const std::uint8_t* source = current.data();
  const std::int64_t samples = (selStart - 1) + (count - selEnd);
  // Room for the whole result first: the part after the selection is not added by a move
  // of all before it.
  ByteBlock out;
  reserveForWriting(out, std::size_t(samples) * align);
  out.assign(source, source + std::size_t(selStart - 1) * align);
  out.insert(out.end(), source + std::size_t(selEnd) * align, source + count * align);
  if (samples == 0) {
    // Deleting everything leaves one silent sample; a width without silence gets zeros.
    out.assign(align, align == 1 ? 128 : 0);
  }
  return SoundSlot(current.format(), std::move(out));
}

}  // namespace marivel
