// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

#include "curve/EditCurve.h"
#include "document/SoundSlot.h"

namespace marivel {

class NoiseGenerator;

// What every curve-driven edit reads besides the sound: the curve repeated every period
// seconds over the selected samples selStart..selEnd (1-based, inclusive), or when once,
// read a single time from its first point at the first selected sample to its last point
// at the last, with no segment back to the first (the period is then not read). A
// selection that names no sample of the sound (an empty sound) leaves the sound unchanged.
struct CurveEditInputs {
  EditCurve curve;
  float period = 0.001f;  // seconds, > 0
  std::int32_t selStart = 1;
  std::int32_t selEnd = 1;
  bool once = false;
};

// The curve's value (0..99) at phase 0 <= phase < 1, interpolated between neighbouring
// points of the closed curve.
long double curveValue(const EditCurve& curve, long double phase);

// The curve's value (0..99) read once at along / span of its length (0 <= along <= span;
// 0 when span is 0): point k at along / span = k / (PointCount - 1), no closing segment.
long double onceCurveValue(const EditCurve& curve, long double along, long double span);

// The phase of the sample offset samples after the first selected one.
long double samplePhase(std::int32_t offset, std::uint32_t rate, float period);

// The in-place edits: a copy of the sound whose selected samples are changed.
// Waveform: the curve added as a waveform, scaled by volumePercent (0..100).
SoundSlot waveformEdit(const SoundSlot& current, const CurveEditInputs& inputs, int volumePercent);
// Volume: the samples scaled by the curve, 0% to 198%.
SoundSlot volumeEdit(const SoundSlot& current, const CurveEditInputs& inputs);
// Noise: the samples blended with uniform noise, the curve giving the noise's share; one
// draw of noise per selected sample.
SoundSlot noiseEdit(const SoundSlot& current, const CurveEditInputs& inputs, NoiseGenerator& noise);
// Mixing: the sound mixing added from the first selected sample on, converted to the
// current rate and width, the curve giving its share (0..99%).
SoundSlot mixEdit(const SoundSlot& current, const CurveEditInputs& inputs, const SoundSlot& mixing);

// Pitch: the selection resampled at a speed the curve sets (half to almost double). The
// result holds at most 10 seconds, and a sound of two samples or fewer can come out empty.
SoundSlot pitchEdit(const SoundSlot& current, const CurveEditInputs& inputs);

// Deletion of the selected samples. A sound that had samples keeps at least one: deleting
// them all leaves one sample of silence.
SoundSlot deleteEdit(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd);

}  // namespace marivel
