// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "wavefile/WaveFormat.h"

namespace marivel {

using ByteBlock = std::vector<std::uint8_t>;

// One sound: its owned bytes (or none), format, counts and duration.
struct SoundSlot {
  std::optional<ByteBlock> bytes;  // none, or a block of byteCount bytes
  WaveFormat format;
  std::int32_t sampleCount = 0;
  std::int32_t byteCount = 0;  // sampleCount * nBlockAlign (a file may add an odd trailing byte)
  float duration = 0.0f;       // seconds

  bool hasBytes() const { return bytes.has_value(); }
  // The sample bytes a file of this sound holds: never more than the block has, whatever
  // the counts say.
  std::uint32_t writtenByteCount() const {
    const std::size_t held = bytes ? bytes->size() : 0;
    return std::uint32_t(std::min<std::size_t>(held, std::size_t(std::max(byteCount, 0))));
  }
  const std::uint8_t* data() const { return bytes ? bytes->data() : nullptr; }
  std::uint8_t* data() { return bytes ? bytes->data() : nullptr; }

  // The whole samples the block holds: a slot whose counts disagree with its bytes is never
  // read beyond them.
  std::int32_t heldSamples() const {
    if (!bytes || format.nBlockAlign == 0) return 0;
    const std::size_t whole = bytes->size() / format.nBlockAlign;
    return std::int32_t(std::min<std::size_t>(std::size_t(std::max(sampleCount, 0)), whole));
  }
};

// What the built sound and the scratch file hold. RangeEdit is a menu command's edit of the
// selection, built only by its Apply, which commits it at once.
enum class BuiltResult : std::uint8_t { None, Length, CurveEdit, Conversion, PlayCopy, RangeEdit };

// The name scripts read in the printed state: "ssNone", "ssLength", ...
const char* builtResultName(BuiltResult result);

}  // namespace marivel
