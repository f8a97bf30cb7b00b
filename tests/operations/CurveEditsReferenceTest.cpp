// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The edits are computed with shortcuts that keep every rounding of the extended-precision
// formulas. Here the formulas are evaluated plainly, step by step in extended precision, over
// random sounds, curves, periods and selections, and the results must agree sample for sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "operations/CurveEdits.h"
#include "operations/NoiseGenerator.h"
#include "operations/SampleConverter.h"

namespace marivel {
namespace {

struct RandomCase {
  SoundSlot sound;
  CurveEditInputs inputs;
  int volume = 100;
};

WaveFormat formatOf(std::uint32_t rate, std::uint16_t align) {
  return {1, 1, rate, rate * align, align, std::uint16_t(8 * align), 0};
}

// The same bytes at another rate.
void setRate(SoundSlot& sound, std::uint32_t rate) {
  WaveFormat format = sound.format();
  format.nSamplesPerSec = rate;
  sound = std::move(sound).inFormat(format);
}

RandomCase randomCase(std::mt19937& random) {
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  RandomCase c;
  const std::uint16_t align = std::uint16_t(pick(1, 2));
  const std::uint32_t rates[] = {7, 8000, 11025, 22050, 44100};
  const std::uint32_t rate = rates[pick(0, 4)];
  const int count = pick(1, 3000);
  ByteBlock bytes(std::size_t(count) * align);
  for (std::uint8_t& byte : bytes) byte = std::uint8_t(pick(0, 255));
  c.sound = SoundSlot(formatOf(rate, align), std::move(bytes));
  c.inputs.curve.PointCount = std::uint8_t(pick(2, 255));
  for (std::uint8_t& point : c.inputs.curve.Points) point = std::uint8_t(pick(0, 99));
  // Periods as the period control makes them: position x 0.00001 x a decade, as a single.
  c.inputs.period = float(pick(1, 100) * 0.00001L * std::pow(10, pick(0, 4)));
  c.inputs.selStart = pick(1, count);
  c.inputs.selEnd = pick(c.inputs.selStart, count);
  c.volume = pick(0, 100);
  return c;
}

std::int32_t sampleAt(const SoundSlot& sound, std::int64_t i) {
  const std::uint8_t* at = sound.data() + i * sound.format().nBlockAlign;
  if (sound.format().nBlockAlign == 1) return at[0];
  return std::int16_t(std::uint16_t(at[0] | (at[1] << 8)));
}

long double plainCurveValue(const EditCurve& curve, long double phase) {
  const int count = curve.PointCount;
  const float position = float(phase * count);
  const auto k = std::int64_t(std::trunc(position));
  const float frac = float(position - k);
  const int cur = curve.Points[std::size_t(k % count)];
  const int next = curve.Points[std::size_t((k + 1 + count) % count)];
  return (next - cur) * (long double)frac + cur;
}

long double plainPhase(long double t, float period) { return t / period - std::trunc(t / period); }

long double plainValue(const RandomCase& c, std::int32_t n) {
  const float t = float((long double)(n - c.inputs.selStart) / c.sound.format().nSamplesPerSec);
  return plainCurveValue(c.inputs.curve, plainPhase(t, c.inputs.period));
}

std::int32_t clampTo(long double truncated, bool wide) {
  return std::int32_t(std::clamp(truncated, wide ? -32768.0L : 0.0L, wide ? 32767.0L : 255.0L));
}

std::vector<int> samplesOf(const SoundSlot& sound) {
  std::vector<int> samples;
  for (std::int32_t i = 0; i < sound.sampleCount(); ++i) samples.push_back(sampleAt(sound, i));
  return samples;
}

// The selected samples of the sound replaced by newSample(value, sample, wide, offset).
template <class NewSample>
std::vector<int> plainPass(const RandomCase& c, NewSample newSample) {
  std::vector<int> samples = samplesOf(c.sound);
  const bool wide = c.sound.format().nBlockAlign == 2;
  for (std::int32_t n = c.inputs.selStart; n <= c.inputs.selEnd; ++n) {
    samples[n - 1] = newSample(plainValue(c, n), samples[n - 1], wide, n - c.inputs.selStart);
  }
  return samples;
}

constexpr int Cases = 300;

// Every in-place mode, and mixing in the sound mixing, agree with the plain formulas.
void expectInPlaceModesAgree(const RandomCase& c, const SoundSlot& mixing) {
  {
    const long double volume = c.volume * 0.01L;
    const auto waveform = plainPass(c, [&](long double value, int s, bool wide, int) {
      const float v = float((value - 50) * 0.01L);
      if (!wide) return clampTo(std::trunc(255 * (long double)v * volume + (s - 128) + 128), false);
      return clampTo(std::trunc(65535 * (long double)v * volume + s), true);
    });
    EXPECT_EQ(samplesOf(waveformEdit(c.sound, c.inputs, c.volume)), waveform);

    const auto scaled = plainPass(c, [](long double value, int s, bool wide, int) {
      const float g = float(value * 0.02L);
      if (!wide) return clampTo(std::trunc((s - 128) * (long double)g) + 128, false);
      return clampTo(std::trunc(s * (long double)g), true);
    });
    EXPECT_EQ(samplesOf(volumeEdit(c.sound, c.inputs)), scaled);

    NoiseGenerator noise, reference;
    const auto noisy = plainPass(c, [&](long double value, int s, bool wide, int) {
      const long double m = float(value * 0.01L);
      if (!wide) {
        const auto r = int(reference.below(std::uint32_t(std::trunc(256 * m))));
        const long double centre = std::trunc(128 * m);
        return clampTo(std::trunc((1 - m) * (s - 128) + (r - centre)) + 128, false);
      }
      const long double added = std::trunc(m * (int(reference.below(65536)) - 32768));
      return clampTo(std::trunc((1 - m) * s + added), true);
    });
    EXPECT_EQ(samplesOf(noiseEdit(c.sound, c.inputs, noise)), noisy);

    const auto mixed = plainPass(c, [&](long double value, int s, bool wide, int offset) {
      const long double v = float(value * 0.01L);
      const int m = convertSample(mixing.format(), mixing.data(), mixing.sampleCount(),
                                  c.sound.format(), offset);
      if (!wide) return clampTo(std::trunc((m - 128) * v + (s - 128)) + 128, false);
      return clampTo(std::trunc(m * v + s), true);
    });
    EXPECT_EQ(samplesOf(mixEdit(c.sound, c.inputs, mixing)), mixed);
  }
}

TEST(CurveEditsReference, InPlaceModesAndMixingAgreeWithThePlainFormulas) {
  std::mt19937 random(20240601);
  for (int i = 0; i < Cases; ++i) {
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const RandomCase c = randomCase(random);
    // Another random sound to mix in, converted to this one's rate and width.
    expectInPlaceModesAgree(c, randomCase(random).sound);
  }
}

TEST(CurveEditsReference, CasesAtTheEdgeOfDoublePrecisionAgreeToo) {
  // Flat curves under volumes whose products with the curve are whole in decimal (255 x 0.5
  // x 0.4 = 51), and a curve rising from 0 by tiny steps (factors far below 2^-12): there
  // the double forms cannot decide, and the results must still be the plain ones.
  std::mt19937 random(3);
  RandomCase c = randomCase(random);
  std::vector<int> everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(b);
  for (std::uint16_t align : {std::uint16_t(1), std::uint16_t(2)}) {
    ByteBlock bytes(256 * std::size_t(align));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 97);
    c.sound = SoundSlot(formatOf(44100, align), std::move(bytes));
    c.inputs.selStart = 1;
    c.inputs.selEnd = 256;
    c.inputs.curve.PointCount = 40;
    for (int level = 0; level < 100; level += 3) {
      c.inputs.curve.Points.fill(std::uint8_t(level));
      for (int volume : {10, 20, 40, 60, 80}) {
        SCOPED_TRACE(::testing::Message() << "level " << level << ", volume " << volume);
        c.volume = volume;
        expectInPlaceModesAgree(c, c.sound);
      }
    }
    c.inputs.curve.PointCount = 2;
    c.inputs.curve.Points[0] = 0;
    c.inputs.curve.Points[1] = 1;
    c.inputs.period = 10.0f;
    expectInPlaceModesAgree(c, c.sound);
    // At the highest rate and a period of a million seconds the factors fall below 2^-53,
    // where 1 - m is 1 in double precision but not in extended.
    setRate(c.sound, 4294967295u);
    c.inputs.period = 1e6f;
    expectInPlaceModesAgree(c, c.sound);
    // At 8000 per second, 40 points every 10 ms, the positions of 15 of these samples lie
    // just below a point and round up to it.
    setRate(c.sound, 8000);
    c.inputs.curve.PointCount = 40;
    for (std::uint8_t& point : c.inputs.curve.Points) point = std::uint8_t(random() % 100);
    c.inputs.period = 0.01f;
    expectInPlaceModesAgree(c, c.sound);
  }
}

TEST(CurveEditsReference, TheVectorsAgreeAtEveryTailClampAndTinyFactor) {
  // 16-bit samples at both ends of the range and around the halves, where factors up to
  // 1.98 clamp; selections starting off any alignment, ending at every place within the
  // eight samples the vectors take and around the 256 of a block; flat and rising curves.
  std::mt19937 random(16);
  RandomCase c = randomCase(random);
  const std::int16_t extremes[] = {-32768, 32767, -32767, -16385, -16384, -1, 0, 1, 16383, 16384};
  ByteBlock samples(2200);
  for (int i = 0; i < 1100; ++i) {
    const auto sample = std::uint16_t(i % 3 ? extremes[i % 10] : std::int16_t(random()));
    samples[2 * i] = std::uint8_t(sample);
    samples[2 * i + 1] = std::uint8_t(sample >> 8);
  }
  c.sound = SoundSlot(formatOf(44100, 2), std::move(samples));
  c.inputs.curve.PointCount = 40;
  c.inputs.period = 0.003f;
  c.volume = 70;
  const std::vector<int> levels = {0, 25, 50, 51, 99, -1};  // -1: random points
  for (const int level : levels) {
    for (std::uint8_t& point : c.inputs.curve.Points)
      point = std::uint8_t(level < 0 ? random() % 100 : level);
    for (const int start : {1, 2, 3, 8}) {
      for (const int length : {1, 2, 7, 8, 9, 15, 16, 17, 255, 256, 257, 263, 264, 1093}) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << level << ", from " << start << ", " << length << " samples");
        c.inputs.selStart = start;
        c.inputs.selEnd = std::min(start + length - 1, 1100);
        expectInPlaceModesAgree(c, c.sound);
      }
    }
  }
  // Factors below 2^-53 (the highest rate, a period of a million seconds, a curve rising from
  // 0) on small mixing samples of either sign: a sum that double precision rounds to the
  // sample but extended precision does not.
  ByteBlock bytes(2200);
  for (int i = 0; i < 1100; ++i) {
    const auto sample = std::uint16_t((i % 5) - 2);
    bytes[2 * i] = std::uint8_t(sample);
    bytes[2 * i + 1] = std::uint8_t(sample >> 8);
  }
  setRate(c.sound, 4294967295u);
  const SoundSlot small(c.sound.format(), std::move(bytes));
  c.inputs.curve.PointCount = 2;
  c.inputs.curve.Points[0] = 0;
  c.inputs.curve.Points[1] = 1;
  c.inputs.period = 1e6f;
  c.inputs.selStart = 1;
  c.inputs.selEnd = 1100;
  expectInPlaceModesAgree(c, small);
}

TEST(CurveEditsReference, SamplePhasesAgreeAroundTheLimitsOfTheQuickDivision) {
  // Offsets and rates on either side of 2^24 samples, 2^26 and 2^29 per second.
  const std::uint32_t rates[] = {
      1,        3,          7, 44100, (1u << 26) - 1, 1u << 26, (1u << 26) + 3, (1u << 29) - 3,
      1u << 29, 4294967291u};
  for (const std::uint32_t rate : rates) {
    for (const std::int64_t around :
         {std::int64_t(0), std::int64_t(1) << 24, (std::int64_t(1) << 31) - 200}) {
      for (std::int64_t offset = std::max<std::int64_t>(around - 100, 0);
           offset < around + 100 && offset <= INT32_MAX; ++offset) {
        SCOPED_TRACE(::testing::Message() << "rate " << rate << ", offset " << offset);
        const float t = float((long double)offset / rate);
        EXPECT_EQ(samplePhase(std::int32_t(offset), rate, 0.37f), plainPhase(t, 0.37f));
      }
    }
  }
}

TEST(CurveEditsReference, PitchAgreesWithThePlainSteps) {
  std::mt19937 random(7);
  for (int i = 0; i < Cases; ++i) {
    const RandomCase c = randomCase(random);
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const std::int64_t rate = c.sound.format().nSamplesPerSec;
    const std::int64_t count = c.sound.sampleCount();
    const std::int64_t start = c.inputs.selStart, end = c.inputs.selEnd;
    const std::int64_t limit = 10 * rate;
    if (start > limit) continue;  // such sounds come only from files, and are tested apart
    std::vector<int> out(std::size_t(limit), 0);
    const auto last = [&](std::int64_t i) { return sampleAt(c.sound, std::min(i, count - 1)); };
    for (std::int64_t i = 0; i < start - 1; ++i) out[i] = last(i);
    float x = float(start);
    std::int64_t j = start;
    for (;;) {
      const long double t = ((long double)x - start) / rate;
      const float f = float(plainCurveValue(c.inputs.curve, plainPhase(t, c.inputs.period)));
      const float step = float(0.0001L * f * f + 0.005L * f + 0.5L);
      x = float((long double)x + step);
      if ((long double)x > end) break;
      const auto q = std::int64_t(std::trunc(x));
      const float fr = float(x - q);
      out[j - 1] = int(std::trunc((last(q + 1) - last(q)) * (long double)fr + last(q)));
      if (++j > limit) {
        j = limit;
        break;
      }
    }
    std::int64_t tail = count - end;
    if (j + tail > limit) tail = limit - j;
    for (std::int64_t k = 0; k < tail; ++k) out[j - 1 + k] = last(end + k);
    j += tail;
    out.resize(std::size_t(std::max<std::int64_t>(j - 2, 0)));
    EXPECT_EQ(samplesOf(pitchEdit(c.sound, c.inputs)), out);
  }
}

}  // namespace
}  // namespace marivel
