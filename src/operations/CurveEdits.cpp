// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/CurveEdits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/SoundDocument.h"
#include "operations/NoiseGenerator.h"
#include "operations/TypeHenkan.h"

namespace marivel {

namespace {

// Stored as single: rounded to IEEE single precision, then carried on in extended.
long double single(long double x) { return float(x); }

// x truncated toward zero, for |x| < 2^62. Converting an extended value to an integer
// switches the x87 rounding mode twice, which would cost more than the rest of a sample's
// arithmetic: instead the sum with Shift rounds x to a whole number (its last bit is the
// units), and a step away from zero is taken back.
long double towardZero(long double x) {
  constexpr long double Shift = 0x1.8p63L;
  const long double whole = (x + Shift) - Shift;
  if (x >= 0) return whole > x ? whole - 1 : whole;
  return whole < x ? whole + 1 : whole;
}

// Truncated toward zero, then clamped to lo..hi. Rounded to double, x can reach the next
// whole number away from zero, and the truncation one too far; that rare case is taken
// back. The clamp is on whole numbers, so that no branch depends on the samples.
std::int32_t truncClamped(long double x, std::int32_t lo, std::int32_t hi) {
  if (!(std::fabs(x) < 0x1p62L)) return x > 0 ? hi : lo;
  std::int64_t whole = std::int64_t(double(x));
  if (std::fabs((long double)whole) > std::fabs(x)) whole += x < 0 ? 1 : -1;
  return std::int32_t(std::clamp<std::int64_t>(whole, lo, hi));
}

// The samples a sound really holds: never more than its bytes.
std::int64_t samplesHeld(const SoundSlot& sound) {
  const std::size_t align = sound.format.nBlockAlign;
  if (align == 0 || !sound.bytes || sound.sampleCount <= 0) return 0;
  return std::min<std::int64_t>(sound.sampleCount, std::int64_t(sound.bytes->size() / align));
}

// True when selStart..selEnd names samples of the sound; an empty sound has none.
bool selects(const SoundSlot& sound, std::int64_t selStart, std::int64_t selEnd) {
  return 1 <= selStart && selStart <= selEnd && selEnd <= samplesHeld(sound);
}

bool perSample(std::size_t align) { return align == 1 || align == 2; }

// An 8-bit sample 0..255 or a signed 16-bit little-endian one.
std::int32_t readSample(const std::uint8_t* at, std::size_t align) {
  if (align == 1) return at[0];
  return std::int16_t(std::uint16_t(at[0] | (at[1] << 8)));
}

void writeSample(std::uint8_t* at, std::size_t align, std::int32_t sample) {
  at[0] = std::uint8_t(sample & 0xFF);
  if (align == 2) at[1] = std::uint8_t((sample >> 8) & 0xFF);
}

float durationOf(std::int64_t samples, std::uint32_t rate) {
  return rate != 0 ? float((long double)samples / rate) : 0.0f;
}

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

// (offset / rate) stored as single. Below 2^29 a quotient of whole numbers rounded to double
// never lands on the midpoint between two singles unless it is that midpoint, so the double
// quotient rounds to the same single as the extended one.
float secondsAt(std::int64_t offset, std::uint32_t rate) {
  if (rate < (1u << 29)) return float(double(offset) / rate);
  return float((long double)offset / rate);
}

// The phase t / period - truncate(t / period) of times t >= 0 that never decrease: the whole
// periods already passed are kept, so that most samples need only a comparison.
class PhaseOfTime {
 public:
  explicit PhaseOfTime(float period) : period_(period) {}

  // 0 <= phase < 1.
  long double at(long double t) {
    const long double cycles = t / period_;
    if (!(cycles >= whole_ && cycles < whole_ + 1)) {
      // Far beyond any real sound, and without a positive period, the phase is taken as 0.
      if (!(cycles >= 0 && cycles < 0x1p62L)) return 0.0L;
      whole_ = towardZero(cycles);
    }
    return cycles - whole_;
  }

 private:
  long double period_;
  long double whole_ = 0;
};

// The curve's value at 0 <= phase < 1. Rounded to single, the position can reach count.
inline long double valueAt(const EditCurve& curve, long double phase) {
  const int count = curve.PointCount;
  const float position = float(phase * count);
  const int k = int(position);
  const long double frac = position - float(k);  // exact
  // k mod count and (k + 1 + count) mod count, for 0 <= k <= count.
  const int cur = curve.Points[std::size_t(k == count ? 0 : k)];
  const int next = curve.Points[std::size_t(k + 1 >= count ? k + 1 - count : k + 1)];
  return (next - cur) * frac + cur;
}

// A copy of the current sound whose selected samples newSample changes, in increasing
// order. newSample(value, sample, offset, wide) gets the curve value at the sample's phase,
// the current sample (0..255, or -32768..32767 when wide) and its offset from the first
// selected sample, and returns the new sample, truncated and clamped. Samples of other
// widths are carried unchanged.
template <class NewSample>
SoundSlot inPlacePass(const SoundSlot& current, const CurveEditInputs& inputs,
                      NewSample newSample) {
  SoundSlot work = copyOfSound(current);
  const std::size_t align = current.format.nBlockAlign;
  if (!perSample(align) || !selects(current, inputs.selStart, inputs.selEnd)) return work;
  const std::uint32_t rate = current.format.nSamplesPerSec;
  std::uint8_t* at = work.data() + std::size_t(inputs.selStart - 1) * align;
  const std::int32_t selected = inputs.selEnd - inputs.selStart + 1;
  PhaseOfTime phase(inputs.period);
  for (std::int32_t offset = 0; offset < selected; ++offset, at += align) {
    const long double value = valueAt(inputs.curve, phase.at(secondsAt(offset, rate)));
    writeSample(at, align, newSample(value, readSample(at, align), offset, align == 2));
  }
  return work;
}

}  // namespace

long double CurveValue(const EditCurve& curve, long double phase) {
  // Only a phase outside 0..1 could reach past the points; it is taken as phase 0.
  return valueAt(curve, phase >= 0 && phase < 1 ? phase : 0);
}

long double samplePhase(std::int32_t offset, std::uint32_t rate, float period) {
  return PhaseOfTime(period).at(secondsAt(offset, rate));
}

SoundSlot waveformEdit(const SoundSlot& current, const CurveEditInputs& inputs, int volumePercent) {
  const long double volume = volumePercent * 0.01L;
  return inPlacePass(current, inputs,
                     [volume](long double value, std::int32_t sample, std::int32_t, bool wide) {
                       const long double v = single((value - 50) * 0.01L);
                       if (!wide)
                         return truncClamped(255 * v * volume + (sample - 128) + 128, 0, 255);
                       return truncClamped(65535 * v * volume + sample, -32768, 32767);
                     });
}

SoundSlot volumeEdit(const SoundSlot& current, const CurveEditInputs& inputs) {
  return inPlacePass(current, inputs,
                     [](long double value, std::int32_t sample, std::int32_t, bool wide) {
                       const long double g = single(value * 0.02L);
                       if (!wide) return truncClamped((sample - 128) * g, -128, 127) + 128;
                       return truncClamped(sample * g, -32768, 32767);
                     });
}

SoundSlot noiseEdit(const SoundSlot& current, const CurveEditInputs& inputs,
                    NoiseGenerator& noise) {
  return inPlacePass(
      current, inputs, [&noise](long double value, std::int32_t sample, std::int32_t, bool wide) {
        const float m = float(value * 0.01L);
        // 256 m, 128 m and m (r - 32768) are exact in single or double precision, and
        // their truncations the same as in extended.
        if (!wide) {
          const auto bound = std::uint32_t(256 * m);
          const auto r = std::int32_t(noise.below(bound));
          const auto centre = std::int32_t(128 * m);
          return truncClamped((1 - (long double)m) * (sample - 128) + (r - centre), -128, 127) +
                 128;
        }
        const auto r = std::int32_t(noise.below(65536));
        const auto added = std::int32_t(double(m) * (r - 32768));
        return truncClamped((1 - (long double)m) * sample + added, -32768, 32767);
      });
}

SoundSlot mixEdit(const SoundSlot& current, const CurveEditInputs& inputs,
                  const SoundSlot& mixing) {
  // The mixing sound at the same time offset from the selection's start, in the current
  // rate and width; silence where it has ended.
  const SampleConverter converted(mixing.format, mixing.data(), std::int32_t(samplesHeld(mixing)),
                                  current.format);
  return inPlacePass(current, inputs,
                     [&](long double value, std::int32_t sample, std::int32_t offset, bool wide) {
                       const long double v = single(value * 0.01L);
                       const std::int32_t m = converted(offset);
                       if (!wide)
                         return truncClamped((m - 128) * v + (sample - 128), -128, 127) + 128;
                       return truncClamped(m * v + sample, -32768, 32767);
                     });
}

SoundSlot pitchEdit(const SoundSlot& current, const CurveEditInputs& inputs) {
  if (!selects(current, inputs.selStart, inputs.selEnd)) return copyOfSound(current);
  const std::size_t align = current.format.nBlockAlign;
  const std::uint32_t rate = current.format.nSamplesPerSec;
  const std::int64_t count = samplesHeld(current);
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
    // Room for the slowest speed, half, over the whole selection.
    out.reserve(std::size_t(std::min(limit, count + (end - start) + 2)) * align);
    out.assign(source, source + (start - 1) * align);
    j = start;
    PhaseOfTime phase(inputs.period);
    float x = float(start);
    for (;;) {
      const long double t = ((long double)x - start) / rate;
      const long double f = single(valueAt(inputs.curve, phase.at(t)));
      const float step = float(0.0001L * f * f + 0.005L * f + 0.5L);
      // The exact sum of two singles fits in extended precision: one rounding either way.
      x = x + step;
      if (double(x) > double(end)) break;
      const auto q = std::int64_t(x);
      const float fr = x - float(q);  // exact
      out.resize(out.size() + align);
      if (perSample(align)) {
        // A read past the last sample takes the last sample. The interpolation is exact in
        // double precision, so its truncation is the extended one.
        const std::int32_t a = readSample(source + std::min(q, count - 1) * align, align);
        const std::int32_t b = readSample(source + std::min(q + 1, count - 1) * align, align);
        writeSample(out.data() + out.size() - align, align, std::int32_t((b - a) * double(fr) + a));
      }
      if (++j > limit) {
        j = limit;
        break;
      }
    }
  }
  std::int64_t tail = count - end;
  if (j + tail > limit) tail = limit - j;
  out.resize(std::size_t(std::max<std::int64_t>(j - 1, 0)) * align);
  out.insert(out.end(), source + end * align, source + (end + tail) * align);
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
  const std::int64_t count = samplesHeld(current);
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
