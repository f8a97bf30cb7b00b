// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The pass the range edits that change sample values share. Only their files include it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "document/SoundDocument.h"
#include "operations/EditPass.h"
#include "wavefile/SampleCodec.h"

namespace marivel::range {

// The lowest and the highest sample around silence of a width: 8-bit -128..127, 16-bit
// -32768..32767.
constexpr std::int32_t lowest(std::size_t align) { return align == 1 ? -128 : -32768; }
constexpr std::int32_t highest(std::size_t align) { return align == 1 ? 127 : 32767; }

// newSample on the n samples of width Align at first, in increasing order of their distance
// from the first sample (or from the last when Backward): a loop of one width, which the
// compiler can keep free of the width's tests.
template <std::size_t Align, bool Backward, class NewSample>
void changeEach(std::uint8_t* first, std::int32_t n, NewSample& newSample) {
  constexpr std::int32_t silence = Align == 1 ? 128 : 0;
  for (std::int32_t distance = 0; distance < n; ++distance) {
    std::uint8_t* at = first + std::size_t(Backward ? n - 1 - distance : distance) * Align;
    const std::int32_t sample = readSample(at, Align) - silence;
    writeSample(at, Align,
                std::clamp(newSample(sample, distance), lowest(Align), highest(Align)) + silence);
  }
}

// A copy of the sound whose selected samples newSample changes. newSample(sample, distance)
// gets the sample around silence (8-bit: the byte - 128) and its distance from the first
// selected sample (from the last when Backward), called in increasing distance, and returns
// the new one around silence, which is clamped to the width.
template <bool Backward = false, class NewSample>
SoundSlot changedSamples(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd,
                         NewSample newSample) {
  SoundSlot work = copyOfSound(current);
  const std::size_t align = current.format().nBlockAlign;
  if (!pass::perSample(align) || !pass::selects(current, selStart, selEnd)) return work;
  std::uint8_t* first = work.writableData() + std::size_t(selStart - 1) * align;
  if (align == 1)
    changeEach<1, Backward>(first, selEnd - selStart + 1, newSample);
  else
    changeEach<2, Backward>(first, selEnd - selStart + 1, newSample);
  return work;
}

}  // namespace marivel::range
