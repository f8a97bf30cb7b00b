// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <cstdint>

#include "operations/EditPass.h"

namespace marivel {

using pass::inPlacePass;
using pass::sixteenBitBlocks;
using quick::truncClampedExact;
#if defined(__x86_64__)
using pass::productsSixteenBit;
#endif

// Multiplies samples by their curve factors and limits the products to the sample width. One
// newSample formula goes to both inPlacePass and sixteenBitBlocks, so block results must match it
// exactly.
SoundSlot volumeEdit(const SoundSlot& current, const CurveEditInputs& inputs) {
  // A single times a sample is exact in double precision.
  const auto newSample = [](float g, std::int32_t sample, std::int32_t, bool wide) {
    // Truncated before 128 is added back, so rounding goes toward silence: 125 at 0.5 gives -1.5,
    // then -1, then 127, not 126.
    if (!wide) return truncClampedExact((sample - 128) * double(g), -128, 127) + 128;
    return truncClampedExact(sample * double(g), -32768, 32767);
  };
  return inPlacePass(current, inputs, 0, 0.02L, newSample,
                     sixteenBitBlocks(
                         [](const float* factors, std::uint8_t* at, std::int32_t, std::int32_t n) {
#if defined(__x86_64__)
                           return productsSixteenBit(factors, nullptr, at, n);
#else
                           // Zero samples done as a block leaves them all to newSample.
                           return 0;
#endif
                         },
                         newSample));
}

}  // namespace marivel
