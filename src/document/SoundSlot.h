// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "wavefile/WaveFormat.h"

namespace marivel {

using ByteBlock = std::vector<std::uint8_t>;

// A sound's length as its bytes tell it.
struct SoundCounts {
  std::int32_t samples = 0;  // the whole samples of nBlockAlign bytes
  std::int32_t bytes = 0;    // a file's odd trailing byte counts here, not as a sample
  float duration = 0.0f;     // seconds: samples / nSamplesPerSec, stored as single

  friend bool operator==(const SoundCounts&, const SoundCounts&) = default;
};

// One sound: its format and its owned bytes, or no bytes. The counts and the duration follow
// from them; the bytes change only in place.
class SoundSlot {
 public:
  // No bytes, in the new sound's format.
  SoundSlot() = default;
  // No bytes, in format.
  explicit SoundSlot(const WaveFormat& format) : format_(format) {}
  // bytes: the samples in time order, nBlockAlign bytes each; never more than a 32-bit count.
  SoundSlot(const WaveFormat& format, ByteBlock bytes)
      : format_(format), bytes_(std::move(bytes)), counts_(countsOf(format_, *bytes_)) {}
  SoundSlot(const SoundSlot&) = default;
  SoundSlot& operator=(const SoundSlot&) = default;
  // A sound moved from keeps its format and has no bytes.
  SoundSlot(SoundSlot&& other) noexcept
      : format_(other.format_), bytes_(std::move(other.bytes_)), counts_(other.counts_) {
    other.clearBytes();
  }
  SoundSlot& operator=(SoundSlot&& other) noexcept {
    if (this != &other) {
      format_ = other.format_;
      bytes_ = std::move(other.bytes_);
      counts_ = other.counts_;
      other.clearBytes();
    }
    return *this;
  }

  const WaveFormat& format() const { return format_; }
  bool hasBytes() const { return bytes_.has_value(); }
  const std::optional<ByteBlock>& bytes() const { return bytes_; }
  const std::uint8_t* data() const { return bytes_ ? bytes_->data() : nullptr; }
  // For an operation that changes samples where they are.
  std::uint8_t* writableData() { return bytes_ ? bytes_->data() : nullptr; }

  const SoundCounts& counts() const { return counts_; }
  std::int32_t sampleCount() const { return counts_.samples; }
  std::int32_t byteCount() const { return counts_.bytes; }
  float duration() const { return counts_.duration; }

  // The same bytes as a sound of format.
  SoundSlot inFormat(const WaveFormat& format) && {
    SoundSlot sound = bytes_ ? SoundSlot(format, std::move(*bytes_)) : SoundSlot(format);
    clearBytes();
    return sound;
  }

 private:
  void clearBytes() {
    bytes_.reset();
    counts_ = {};
  }
  static SoundCounts countsOf(const WaveFormat& format, const ByteBlock& bytes) {
    const auto held = std::int32_t(bytes.size());
    const std::int32_t samples = format.nBlockAlign != 0 ? held / format.nBlockAlign : 0;
    return {samples, held, durationOf(samples, format.nSamplesPerSec)};
  }

  WaveFormat format_;
  std::optional<ByteBlock> bytes_;
  SoundCounts counts_;
};

// What the built sound and the scratch file hold. RangeEdit is a menu command's edit (of the
// selection, or a typed tone), built only by its Apply, which commits it at once.
enum class BuiltResult : std::uint8_t { None, Length, CurveEdit, Conversion, PlayCopy, RangeEdit };

// The name scripts read in the printed state: "ssNone", "ssLength", ...
const char* builtResultName(BuiltResult result);

}  // namespace marivel
