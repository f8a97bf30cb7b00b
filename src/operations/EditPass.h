// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The shared part of the curve-driven edits, each of which has a file of its own: the
// selection, the in-place pass over the selected samples with the curve read at their times,
// and the 16-bit products that the volume and the mixing edits share. Only those files
// include it; the passes are templates, so that each edit's loop keeps its formula in reach.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "document/SoundDocument.h"
#include "operations/CurveEdits.h"
#include "operations/CurveSampling.h"
#include "operations/DoublePrecision.h"
#include "wavefile/SampleCodec.h"

namespace marivel::pass {

using quick::truncClampedExact;
using sampling::CurveReader;
using sampling::SampleClock;
using sampling::truncClamped;

// True when selStart..selEnd names samples of the sound; an empty sound has none.
inline bool selects(const SoundSlot& sound, std::int64_t selStart, std::int64_t selEnd) {
  return 1 <= selStart && selStart <= selEnd && selEnd <= sound.sampleCount();
}

inline bool perSample(std::size_t align) { return align == 1 || align == 2; }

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

// The factors (value - shift) x scale, stored as single, of the curve read once over the
// selected samples, for offsets begin..begin+n-1.
inline void onceFactors(const EditCurve& curve, int shift, long double scale, std::int32_t begin,
                        std::int32_t n, std::int32_t selected, float* factors) {
  for (std::int32_t i = 0; i < n; ++i)
    factors[i] = float((sampling::onceValueAt(curve, begin + i, selected - 1) - shift) * scale);
}

// A copy of the current sound whose selected samples newSample changes, in increasing
// order. newSample(factor, sample, offset, wide) gets the mode's factor at the sample's phase,
// or its place along the selection when the curve is read once ((value - shift) x scale
// stored as single), the current sample (0..255, or -32768..32767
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
    if (!curve.flat() && inputs.once)
      onceFactors(inputs.curve, shift, scale, begin, n, selected, factors.data());
    else if (!curve.flat())
      curve.atOffsets(clock, begin, n, factors.data());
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

// A 16-bit sample with the mixing sample m added, by v >= 0. Exact in double precision
// unless v is tiny and not 0.
inline std::int32_t mixedSixteenBit(float v, std::int32_t sample, std::int32_t m) {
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
std::int32_t productsSixteenBit(const float* factors, const std::uint8_t* mixing, std::uint8_t* at,
                                std::int32_t n);
#endif

}  // namespace marivel::pass
