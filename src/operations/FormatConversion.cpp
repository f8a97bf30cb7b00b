// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/FormatConversion.h"

#include <algorithm>
#include <limits>
#include <new>

#include "operations/SampleConverter.h"
#include "wavefile/FreshBlock.h"

namespace marivel {

SoundSlot convertFormat(const SoundSlot& current, std::uint32_t targetRate, bool sixteenBit) {
  SoundSlot work;
  work.format = current.format;
  work.format.nSamplesPerSec = targetRate;
  const std::uint16_t align = sixteenBit ? 2 : 1;
  work.format.nAvgBytesPerSec = targetRate * align;
  work.format.nBlockAlign = align;
  work.format.wBitsPerSample = sixteenBit ? 16 : 8;

  const SampleConverter sampleAt(current.format, current.data(), current.heldSamples(),
                                 work.format);
  // An opened file of a very low rate could ask for more than a 32-bit byte count holds.
  const long double scaled = (long double)std::max(current.sampleCount, 0) * sampleAt.ratio();
  constexpr std::int32_t maxBytes = std::numeric_limits<std::int32_t>::max();
  if (!(scaled < (long double)(maxBytes / align) + 1.0L)) throw std::bad_alloc();
  const auto count = std::int32_t(scaled);  // not negative: the conversion truncates
  work.sampleCount = count;
  work.byteCount = count * align;
  work.duration = durationOf(count, targetRate);
  ByteBlock& bytes = work.bytes.emplace();
  reserveForWriting(bytes, std::size_t(work.byteCount));
  bytes.resize(std::size_t(work.byteCount));

  sampleAt.write(bytes.data(), 0, count);
  return work;
}

}  // namespace marivel
