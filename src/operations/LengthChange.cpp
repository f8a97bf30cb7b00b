// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/LengthChange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "text/UiText.h"
#include "wavefile/FreshBlock.h"

namespace marivel {

SoundSlot resizeSound(const SoundSlot& current, int lengthPosition) {
  const WaveFormat& format = current.format();
  const float length = float(lengthPosition * 0.1L);
  // A 32-bit rate times a single-precision length is exact in double precision.
  const double samples = std::trunc(double(format.nSamplesPerSec) * double(length));
  // Only a file's absurd rate can ask for more than a sound can count: no memory for that.
  if (samples * format.nBlockAlign > std::numeric_limits<std::int32_t>::max())
    throw std::bad_alloc();
  const auto size = std::size_t(samples) * format.nBlockAlign;
  // Silence by the sample width; a width without a silence value is filled with zeros.
  const std::uint8_t silence = format.nBlockAlign == 1 ? 128 : 0;
  ByteBlock bytes;
  reserveForWriting(bytes, size);
  bytes.assign(size, silence);
  if (current.bytes()) {
    const std::size_t kept = std::min(size, current.bytes()->size());
    std::copy_n(current.bytes()->begin(), kept, bytes.begin());
  }
  return SoundSlot(format, std::move(bytes));
}

std::string lengthCaption(int lengthPosition) {
  // Written without the C locale, which may use a decimal comma.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, lengthPosition * 1.0L * 0.1L,
                                 std::chars_format::general, 15);
  return std::string(text, end.ptr) + uiString("秒");
}

}  // namespace marivel
