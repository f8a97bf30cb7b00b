// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/FormatConversion.h"

#include <limits>
#include <new>
#include <utility>

#include "operations/SampleConverter.h"
#include "wavefile/FreshBlock.h"

namespace marivel {

SoundSlot convertFormat(const SoundSlot& current, std::uint32_t targetRate, bool sixteenBit) {
  WaveFormat format = current.format();
  format.nSamplesPerSec = targetRate;
  const std::uint16_t align = sixteenBit ? 2 : 1;
  format.nAvgBytesPerSec = targetRate * align;
  format.nBlockAlign = align;
  format.wBitsPerSample = sixteenBit ? 16 : 8;

  const SampleConverter sampleAt(current.format(), current.data(), current.sampleCount(), format);
  // An opened file of a very low rate could ask for more than a 32-bit byte count holds.
  const long double scaled = (long double)current.sampleCount() * sampleAt.ratio();
  constexpr std::int32_t maxBytes = std::numeric_limits<std::int32_t>::max();
  if (!(scaled < (long double)(maxBytes / align) + 1.0L)) throw std::bad_alloc();
  const auto count = std::int32_t(scaled);  // not negative: the conversion truncates
  ByteBlock bytes;
  reserveForWriting(bytes, std::size_t(count) * align);
  bytes.resize(std::size_t(count) * align);

  sampleAt.write(bytes.data(), 0, count);
  return SoundSlot(format, std::move(bytes));
}

}  // namespace marivel
