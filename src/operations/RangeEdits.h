// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>

#include "document/SoundSlot.h"

namespace marivel {

// The edits of the selection that menu commands make, one file each. Each gets the current
// sound and the selected samples selStart..selEnd (1-based, inclusive) and returns a new
// sound; a selection that names no sample of the sound leaves the sound unchanged. Samples
// are 8-bit (block align 1, silence 128) or 16-bit (align 2, silence 0); the edits that
// change sample values carry samples of other widths unchanged, the others move whole
// blocks. docs/batch.md gives each one's arithmetic.

// Only the selected samples are kept.
SoundSlot trimEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd);
// The selected samples become silence.
SoundSlot silenceEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd);
// The selected samples in the opposite order.
SoundSlot reverseEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd);
// Each selected sample mirrored around silence, clamped.
SoundSlot invertEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd);
// The shape of a fade's gain: a straight line, a constant ratio (60 dB over the selection,
// reaching silence), or smoothstep's S.
enum class FadeShape { Linear, Exponential, SCurve };
// A ramp of gain over the selection: from silence up to the level of the sample after it
// (in), or from the level of the sample before it down to silence (out).
SoundSlot fadeInEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd,
                     FadeShape shape);
SoundSlot fadeOutEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd,
                      FadeShape shape);
// The selection's mean, rounded to a whole sample, taken from each selected sample.
SoundSlot dcOffsetEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd);
// milliseconds of silence put before sample selStart, no more than the 10 seconds a sound
// holds; a selStart past the end puts it after the last sample.
SoundSlot insertSilenceEdit(const SoundSlot& current, std::int32_t selStart, int milliseconds);

// The sound pasted put before sample selStart, in the current rate and width as the mixing
// converts its file (round(its samples x rate / its rate) samples, halves up); a selection of
// more than one sample is replaced by it. None when the result would pass the 10 seconds a
// sound holds.
std::optional<SoundSlot> pasteEdit(const SoundSlot& current, std::int32_t selStart,
                                   std::int32_t selEnd, const SoundSlot& pasted);

}  // namespace marivel
