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

// The end of the pitch edit: the samples after the selection follow the last placed one
// (output sample j, 1-based), within the buffer's limit.
SoundSlot withPitchTail(const SoundSlot& current, ByteBlock out, std::int64_t j, std::int64_t end,
                        std::int64_t limit) {
  const std::size_t align = current.format.nBlockAlign;
  const std::uint8_t* source = current.data();
  std::int64_t tail = current.heldSamples() - end;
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
  return withPitchTail(current, std::move(out), j, end, limit);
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
