// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/LengthChange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

#include "text/UiText.h"
#include "wavefile/FreshBlock.h"

namespace marivel {

SoundSlot resizeSound(const SoundSlot& current, int lengthPosition) {
  SoundSlot resized;
  resized.format = current.format;
  const float length = float(lengthPosition * 0.1L);
  const std::uint32_t rate = current.format.nSamplesPerSec;
  // A 32-bit rate times a single-precision length is exact in double precision.
  const double samples = std::trunc(double(rate) * double(length));
  // Only a file's absurd rate can ask for more than a sound can count: no memory for that.
  if (samples * current.format.nBlockAlign > std::numeric_limits<std::int32_t>::max())
    throw std::bad_alloc();
  const auto n = std::int32_t(samples);
  resized.sampleCount = n;
  resized.byteCount = std::int32_t(current.format.nBlockAlign) * n;
  resized.duration = durationOf(n, rate);
  // Silence by the sample width; a width without a silence value is filled with zeros.
  const std::uint8_t silence = current.format.nBlockAlign == 1 ? 128 : 0;
  ByteBlock& bytes = resized.bytes.emplace();
  reserveForWriting(bytes, std::size_t(std::max(resized.byteCount, 0)));
  bytes.assign(std::size_t(std::max(resized.byteCount, 0)), silence);
  if (current.bytes) {
    const std::size_t kept = std::min(resized.bytes->size(), current.bytes->size());
    std::copy_n(current.bytes->begin(), kept, resized.bytes->begin());
  }
  return resized;
}

std::string lengthCaption(int lengthPosition) {
  // Written without the C locale, which may use a decimal comma.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, lengthPosition * 1.0L * 0.1L,
                                 std::chars_format::general, 15);
  return std::string(text, end.ptr) + uiString("秒");
}

}  // namespace marivel
