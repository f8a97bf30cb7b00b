// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "support/Sounds.h"
#include "wavefile/SampleCodec.h"

namespace marivel::testing {

// A 16-bit mono sound of count samples at rate, sample i of value(i) (-32768..32767).
inline SoundSlot sound16(std::int32_t count, std::uint32_t rate,
                         const std::function<std::int32_t(std::int32_t)>& value) {
  const WaveFormat format{1, 1, rate, rate * 2, 2, 16, 0};
  ByteBlock bytes(std::size_t(count) * 2);
  for (std::int32_t i = 0; i < count; ++i) writeSigned16(&bytes[std::size_t(i) * 2], value(i));
  return SoundSlot(format, std::move(bytes));
}

// A sine of amplitude (a fraction of full scale) whose frequency runs from start to end
// hertz over the sound, linearly.
inline SoundSlot sweep(std::int32_t count, std::uint32_t rate, double start, double end,
                       double amplitude = 0.5) {
  return sound16(count, rate, [=](std::int32_t i) {
    const double t = double(i) / rate, length = double(count) / rate;
    const double phase = 2 * std::numbers::pi * (start * t + (end - start) * t * t / (2 * length));
    return std::int32_t(std::lround(amplitude * 32767 * std::sin(phase)));
  });
}

}  // namespace marivel::testing
