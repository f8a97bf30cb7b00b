// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/Generation.h"

#include <algorithm>

#include "curve/PeriodControl.h"
#include "operations/CurveEdits.h"
#include "operations/FormatConversion.h"
#include "operations/LengthChange.h"
#include "operations/NoiseGenerator.h"
#include "operations/Normalize.h"

namespace marivel {

namespace {

using S = GenerationSetting;

// One period of a sine: round(50 + 49 sin(2 pi j / 32)), written out so that no library's
// sine can make it differ.
constexpr std::array<std::uint8_t, 32> SinePoints{50, 60, 69, 77, 85, 91, 95, 98, 99, 98, 95,
                                                  91, 85, 77, 69, 60, 50, 40, 31, 23, 15, 9,
                                                  5,  2,  1,  2,  5,  9,  15, 23, 31, 40};

// The volume curve's points, of which the last TailPoints are silence: the sound ends quietly
// however its length came out.
constexpr int VolumePoints = 100;
constexpr int TailPoints = 12;
constexpr int PitchPoints = 50;

// a + (b - a) x num / den, rounded to the nearest (halves away from a), den > 0.
int blend(int a, int b, std::int64_t num, std::int64_t den) {
  const std::int64_t change = std::int64_t(b - a) * num;
  const std::int64_t rounded =
      change >= 0 ? (2 * change + den) / (2 * den) : -((-2 * change + den) / (2 * den));
  return a + int(rounded);
}

std::int64_t power(std::int64_t base, int exponent) {
  std::int64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

EditCurve curveOf(std::initializer_list<int> values) {
  EditCurve curve;
  curve.PointCount = std::uint8_t(values.size());
  std::copy(values.begin(), values.end(), curve.Points.begin());
  return curve;
}

EditCurve waveCurve(const GenerationParams& p) {
  EditCurve curve;
  curve.PointCount = 32;
  for (int j = 0; j < 32; ++j) {
    int value = SinePoints[std::size_t(j)];
    if (p[S::Wave] == 1) value = j < p[S::Duty] ? 99 : 0;
    if (p[S::Wave] == 2) value = (j <= 16 ? j : 32 - j) * 99 / 16;
    if (p[S::Wave] == 3) value = j * 99 / 31;
    curve.Points[std::size_t(j)] = std::uint8_t(value);
  }
  return curve;
}

// From the start to the end value in a glide or in steps, with the wobble on top.
EditCurve pitchCurve(const GenerationParams& p) {
  EditCurve curve;
  curve.PointCount = PitchPoints;
  const int steps = p[S::PitchSteps], bend = p[S::GlideBend], last = PitchPoints - 1;
  for (int j = 0; j < PitchPoints; ++j) {
    int value = steps > 0 ? blend(p[S::PitchStart], p[S::PitchEnd],
                                  std::min(steps, j * (steps + 1) / PitchPoints), steps)
                          : blend(p[S::PitchStart], p[S::PitchEnd],
                                  power(last, bend) - power(last - j, bend), power(last, bend));
    value += j % 2 == 0 ? -p[S::Vibrato] : p[S::Vibrato];
    curve.Points[std::size_t(j)] = std::uint8_t(std::clamp(value, 0, 99));
  }
  return curve;
}

// Silence up to 100 % over the attack, held, then a fall to silence before the tail.
EditCurve volumeCurve(const GenerationParams& p) {
  EditCurve curve;
  curve.PointCount = VolumePoints;
  const int attack = p[S::Attack], held = attack + p[S::Hold];
  const int silent = VolumePoints - TailPoints, span = silent - held, bend = p[S::DecayBend];
  for (int j = 0; j < VolumePoints; ++j) {
    int value = 0;
    if (j < attack)
      value = blend(0, 50, j, attack);
    else if (j < held)
      value = 50;
    else if (j < silent)
      value = blend(0, 50, power(silent - j, bend), power(span, bend));
    curve.Points[std::size_t(j)] = std::uint8_t(value);
  }
  return curve;
}

// The edit of one step over the whole sound.
SoundSlot editedBy(const GenerationEditStep& step, const SoundSlot& sound, float period) {
  const CurveEditInputs inputs{step.curve, period, 1, sound.sampleCount(), step.once};
  switch (step.edit) {
    case GenerationEdit::Waveform:
      return waveformEdit(sound, inputs, step.volumePercent);
    case GenerationEdit::Volume:
      return volumeEdit(sound, inputs);
    case GenerationEdit::Pitch:
      return pitchEdit(sound, inputs);
    case GenerationEdit::Noise:
      break;
  }
  NoiseGenerator noise(step.noiseSeed);
  return noiseEdit(sound, inputs, noise);
}

}  // namespace

bool convertsBefore(const GenerationSteps& steps, const GenerationEditStep& step) {
  const auto firstPitch =
      std::find_if(steps.edits.begin(), steps.edits.end(),
                   [](const GenerationEditStep& s) { return s.edit == GenerationEdit::Pitch; });
  return steps.workRate != steps.rate && firstPitch != steps.edits.end() && &*firstPitch == &step;
}

namespace {

// A step's edit, after the conversion to the final rate where it comes first.
SoundSlot stepped(const GenerationSteps& steps, const GenerationEditStep& step,
                  const SoundSlot& sound, float period) {
  if (!convertsBefore(steps, step)) return editedBy(step, sound, period);
  const SoundSlot converted = convertFormat(sound, steps.rate, steps.sixteenBit);
  return editedBy(step, converted, period);
}

}  // namespace

GenerationSteps generationSteps(const GenerationParams& p, std::uint32_t rate, bool sixteenBit) {
  GenerationSteps steps;
  steps.rate = rate;
  steps.workRate = p[S::LowRate] != 0 ? 11025 : rate;
  steps.sixteenBit = sixteenBit;
  steps.lengthPosition = p[S::Length];
  steps.periodScale = std::int32_t(power(10, p[S::Decade]));
  steps.periodPosition = p[S::Position];
  using E = GenerationEdit;
  if (p[S::Wave] != 4) steps.edits.push_back({E::Waveform, waveCurve(p), false});
  if (p[S::NoiseShare] > 0) {
    const int share = p[S::NoiseShare];
    steps.edits.push_back({E::Noise, curveOf({share, share}), true, 100, p.noiseSeed});
  }
  steps.edits.push_back({E::Pitch, pitchCurve(p), true});
  steps.edits.push_back({E::Volume, volumeCurve(p), true});
  return steps;
}

SoundSlot runGeneration(const GenerationSteps& steps) {
  // As by hand from a new sound: its format converted, then the length.
  SoundSlot sound = resizeSound(
      convertFormat(resizeSound(SoundSlot(NewSoundFormat), 10), steps.workRate, steps.sixteenBit),
      steps.lengthPosition);
  const float period = periodFromPosition(steps.periodPosition, steps.periodScale);
  for (const GenerationEditStep& step : steps.edits) sound = stepped(steps, step, sound, period);
  return normalizeEdit(sound, 1, sound.sampleCount(), steps.normalizeTenths);
}

}  // namespace marivel
