// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <random>

#include "curve/EditCurve.h"

namespace marivel {

// The built-in shapes, each one period over the full height 0..99.
enum class CurveShape {
  SawUp,     // from 0 up to 99
  SawDown,   // from 99 down to 0
  Triangle,  // 0 up to 99 at half the period, back towards 0
  Square,    // 99 for the first half, 0 for the second
  Attack,    // a quick exponential rise from 0 that levels off at 99
  Decay,     // an exponential fall from 99 to 0
};

// The values a shape's height 0..1 runs between, low at 0 and high at 1.
struct ShapeSpan {
  std::uint8_t low = 0;
  std::uint8_t high = MaxPointValue;
};

// True for the shapes that fall (SawDown, Decay), false for those that rise or repeat.
bool shapeFalls(CurveShape shape);

// True for the shapes meant to happen once over a selection rather than repeat: the saws,
// attack and decay.
bool shapeHappensOnce(CurveShape shape);

// Points 0 .. PointCount - 1 take the shape, each low + height x (high - low) rounded to
// the nearest (halves to the even one); the point count and the entries past it stay.
void fillShape(EditCurve& curve, CurveShape shape, ShapeSpan span = {});

// Points 0 .. PointCount - 1 take values drawn uniformly from 0..99. The curve's own
// generator, apart from the noise edit's, so that drawing one never changes a noise result.
void fillRandom(EditCurve& curve, std::minstd_rand& generator);

}  // namespace marivel
