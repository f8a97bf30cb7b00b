// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "operations/EditPass.h"
#include "wavefile/FreshBlock.h"

namespace marivel {

namespace {

using pass::perSample;
using pass::selects;
using quick::singleWithin;
using sampling::CurveReader;

// The pitch step for a curve value f (0..99): half to almost double speed.
float stepFor(float f) {
  // The double form differs from the extended one by less than 2^-50, in either order of the
  // sums; adding the last two first shortens the chain the pitch loop waits on.
  const double fd = f;
  if (const std::optional<float> quick =
          singleWithin(0.0001 * fd * fd + (0.005 * fd + 0.5), 0x1p-47))
    return *quick;
  const long double fl = f;
  return float(0.0001L * fl * fl + 0.005L * fl + 0.5L);
}

// The end of the pitch edit: the samples after the selection follow the last placed one
// (output sample j, 1-based), within the buffer's limit.
SoundSlot withPitchTail(const SoundSlot& current, ByteBlock out, std::int64_t j, std::int64_t end,
                        std::int64_t limit) {
  const std::size_t align = current.format().nBlockAlign;
  const std::uint8_t* source = current.data();
  std::int64_t tail = current.sampleCount() - end;
  if (j + tail > limit) tail = limit - j;
  const auto placed = std::size_t(std::max<std::int64_t>(j - 1, 0));
  out.resize((placed + tail) * align);
  std::copy_n(source + end * align, tail * align, out.data() + placed * align);
  j += tail;
  // The last placed sample is not part of the result, nor is the sample after the
  // selection's start; a sound of two samples or fewer can come out empty, never shorter.
  const std::int64_t samples = std::max<std::int64_t>(j - 2, 0);
  out.resize(std::size_t(samples) * align);
  return SoundSlot(current.format(), std::move(out));
}

}  // namespace

[[gnu::target_clones("avx2", "default")]] SoundSlot pitchEdit(const SoundSlot& current,
                                                              const CurveEditInputs& inputs) {
  if (!selects(current, inputs.selStart, inputs.selEnd)) return copyOfSound(current);
  const std::size_t align = current.format().nBlockAlign;
  const std::uint32_t rate = current.format().nSamplesPerSec;
  const std::int64_t count = current.sampleCount();
  const std::int64_t start = inputs.selStart;
  const std::int64_t end = inputs.selEnd;
  // The output buffer: 10 seconds, and never more than a sound's byte count can say.
  const std::int64_t limit = std::min<std::int64_t>(
      10 * std::int64_t(rate), std::numeric_limits<std::int32_t>::max() / std::int64_t(align));
  const std::uint8_t* source = current.data();
  ByteBlock out;
  std::int64_t j;  // the next output sample, 1-based
  if (start > limit) {
    // The part before the selection fills the buffer by itself.
    reserveForWriting(out, std::size_t(limit * align));
    out.assign(source, source + limit * align);
    j = limit;
  } else {
    // Room for the slowest speed, half, over the whole selection; more only where the read
    // position stops advancing.
    const auto room = std::size_t(std::min(limit, count + (end - start) + 2)) * align;
    reserveForWriting(out, room);
    out.resize(room);
    std::copy_n(source, (start - 1) * align, out.data());
    j = start;
    CurveReader curve(inputs.curve, inputs.period, 0, 1.0L);
    // Four roundings of 2^-53 each (the reciprocals, their product and the step's product)
    // leave the cycles off by 2^-51 + 2^-104 at most: within the 2^-50 the curve takes.
    const double periodsPerSample = (1.0 / rate) * curve.periodsPerSecond;
    // Apart from the cycles, so that the chain from one step to the next is a product shorter.
    const double positionsPerSample = periodsPerSample * inputs.curve.PointCount;
    // Read once, the curve runs from the selection's first sample to its last; kept apart
    // from inputs, which the loop's stores could reach as far as the compiler knows.
    const bool once = inputs.once;
    float x = float(start);
    for (;;) {
      // The curve runs on the time of the sound read so far, not stored as single.
      const double read = double(x) - start;  // exact
      const float f = once ? float(sampling::onceValueAt(inputs.curve, read, end - start))
                           : curve.at(read * periodsPerSample, read * positionsPerSample,
                                      [&] { return ((long double)x - start) / rate; });
      // The exact sum of two singles fits in extended precision: one rounding either way.
      x = x + stepFor(f);
      if (double(x) > double(end)) break;
      const auto q = std::int64_t(x);
      const float fr = x - float(q);  // exact
      const std::size_t at = std::size_t(j - 1) * align;
      if (at + align > out.size()) out.resize(std::min(2 * out.size() + align, limit * align));
      if (perSample(align)) {
        // A read past the last sample takes the last sample. The interpolation is exact in
        // double precision, so its truncation is the extended one.
        const std::int32_t a = readSample(source + std::min(q, count - 1) * align, align);
        const std::int32_t b = readSample(source + std::min(q + 1, count - 1) * align, align);
        writeSample(out.data() + at, align, std::int32_t((b - a) * double(fr) + a));
      }
      if (++j > limit) {
        j = limit;
        break;
      }
    }
  }
  return withPitchTail(current, std::move(out), j, end, limit);
}

}  // namespace marivel
