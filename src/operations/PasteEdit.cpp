// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <algorithm>
#include <limits>

#include "operations/EditPass.h"
#include "operations/RangeEdits.h"
#include "operations/SampleConverter.h"
#include "wavefile/FreshBlock.h"

namespace marivel {

std::optional<SoundSlot> pasteEdit(const SoundSlot& current, std::int32_t selStart,
                                   std::int32_t selEnd, const SoundSlot& pasted) {
  const std::size_t align = current.format().nBlockAlign;
  const std::int64_t count = current.sampleCount();
  if (!pass::perSample(align) || pasted.format().nSamplesPerSec == 0) return copyOfSound(current);
  // The pasted samples in the current rate and width, as the mixing converts its file:
  // round(samples x rate / its rate), halves up.
  const std::int64_t sourceRate = pasted.format().nSamplesPerSec;
  const std::int64_t added =
      (2 * std::int64_t(pasted.sampleCount()) * current.format().nSamplesPerSec + sourceRate) /
      (2 * sourceRate);
  const std::int64_t before = std::clamp<std::int64_t>(selStart - 1, 0, count);
  // A selection of more than one sample is replaced; one sample marks where it goes.
  const std::int64_t after =
      selEnd > selStart ? std::clamp<std::int64_t>(selEnd, before, count) : before;
  const std::int64_t limit =
      std::min<std::int64_t>(10 * std::int64_t(current.format().nSamplesPerSec),
                             std::numeric_limits<std::int32_t>::max() / std::int64_t(align));
  const std::int64_t samples = before + added + (count - after);
  if (samples > limit) return std::nullopt;
  const SampleConverter converted(pasted.format(), pasted.data(), pasted.sampleCount(),
                                  current.format());
  const std::uint8_t* source = current.data();
  ByteBlock out;
  reserveForWriting(out, std::size_t(samples) * align);
  out.assign(source, source + before * std::int64_t(align));
  out.resize(std::size_t(before + added) * align);
  std::uint8_t* const at = out.data() + before * std::int64_t(align);
  // In the same rate and width every sample stands where a source sample does, and the
  // interpolation gives it unchanged (the tests compare it with the conversion over every
  // sample value): the bytes are copied.
  if (pasted.format().nSamplesPerSec == current.format().nSamplesPerSec &&
      pasted.format().nBlockAlign == align)
    std::copy_n(pasted.data(), std::size_t(added) * align, at);
  else if (added > 0)
    converted.write(at, 0, std::int32_t(added));
  out.insert(out.end(), source + after * std::int64_t(align), source + count * std::int64_t(align));
  return SoundSlot(current.format(), std::move(out));
}

}  // namespace marivel
