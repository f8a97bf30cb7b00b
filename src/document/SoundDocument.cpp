// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "document/SoundDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace marivel {

const char* scratchStateName(ScratchState state) {
  switch (state) {
    case ScratchState::ssNone:
      return "ssNone";
    case ScratchState::ssLength:
      return "ssLength";
    case ScratchState::ssWaveEdit:
      return "ssWaveEdit";
    case ScratchState::ssConvert:
      return "ssConvert";
    case ScratchState::ssPlay:
      return "ssPlay";
  }
  return "ssNone";
}

SoundDocument::SoundDocument(std::function<void()> stopPlayback)
    : stopPlayback_(std::move(stopPlayback)) {}

void SoundDocument::Dmem() {
  if (stopPlayback_) stopPlayback_();
  WorkSound.bytes.reset();
  scratchState = ScratchState::ssNone;
  WorkSound.format = CurrentSound.format;
}

void SoundDocument::CommitWorkSound(bool withFormat) {
  std::swap(CurrentSound.bytes, WorkSound.bytes);
  if (withFormat) CurrentSound.format = WorkSound.format;
  CurrentSound.duration = WorkSound.duration;
  CurrentSound.sampleCount = WorkSound.sampleCount;
  CurrentSound.byteCount = WorkSound.byteCount;
}

SoundSlot copyOfSound(const SoundSlot& sound) {
  SoundSlot copy;
  copy.format = sound.format;
  copy.sampleCount = sound.sampleCount;
  copy.byteCount = sound.byteCount;
  copy.duration = sound.duration;
  copy.bytes = sound.bytes ? *sound.bytes : ByteBlock();
  return copy;
}

SoundSlot LongHenkanWave(const SoundSlot& current, int lengthPosition) {
  SoundSlot work;
  work.format = current.format;
  const float length = float(lengthPosition * 0.1L);
  const std::uint32_t rate = current.format.nSamplesPerSec;
  // A 32-bit rate times a single-precision length is exact in double precision.
  const double samples = std::trunc(double(rate) * double(length));
  // Only a file's absurd rate can ask for more than a sound can count: no memory for that.
  if (samples * current.format.nBlockAlign > std::numeric_limits<std::int32_t>::max())
    throw std::bad_alloc();
  const auto n = std::int32_t(samples);
  work.sampleCount = n;
  work.byteCount = std::int32_t(current.format.nBlockAlign) * n;
  work.duration = rate != 0 ? float((long double)n / rate) : 0.0f;
  // Silence by the sample width; a width without a silence value is filled with zeros.
  const std::uint8_t silence = current.format.nBlockAlign == 1 ? 128 : 0;
  work.bytes = ByteBlock(std::size_t(std::max(work.byteCount, 0)), silence);
  if (current.bytes) {
    const std::size_t kept = std::min(work.bytes->size(), current.bytes->size());
    std::copy_n(current.bytes->begin(), kept, work.bytes->begin());
  }
  return work;
}

std::string lengthText(int lengthPosition) {
  // Written without the C locale, which may use a decimal comma.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, lengthPosition * 1.0L * 0.1L,
                                 std::chars_format::general, 15);
  return std::string(text, end.ptr) + "秒";
}

}  // namespace marivel
