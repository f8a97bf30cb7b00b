// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <array>
#include <cstdint>

#include "operations/EditPass.h"
#include "operations/SampleConverter.h"

namespace marivel {

using pass::inPlacePass;
using pass::mixedSixteenBit;
using pass::PassBlock;
using pass::sixteenBitBlocks;
using quick::truncClampedExact;
using sampling::truncClamped;
#if defined(__x86_64__)
using pass::productsSixteenBit;
#endif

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

}  // namespace marivel
