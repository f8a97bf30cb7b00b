// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

#include "app/Controls.h"
#include "detail/WaveformView.h"
#include "document/SoundSlot.h"
#include "overview/Selection.h"

namespace marivel {

class CurveEditor;

// What a screen reader says of a control: what it is where its caption does not say it,
// else its caption, else its hint.
std::string accessibleName(const Control& control);
// What it shows, where its name does not: the caption beside such a name, else the hint.
std::string accessibleDescription(const Control& control);

// What a screen reader calls the two arrows of an up-down: the one that steps up (the upper
// or the right one) and the one that steps down.
struct ArrowNames {
  std::string up, down;
};
ArrowNames upDownArrowNames(const Control& upDown);

// A control read as a value within a range, with the words for it.
struct AccessibleValue {
  double current = 0;
  double minimum = 0;
  double maximum = 0;
  double step = 0;
  std::string text;
};

// The edit window: the selected point's value, 0..99.
AccessibleValue editWindowValue(const CurveEditor& editor);
// The overview: the length of the marked selection of sound, in seconds.
AccessibleValue overviewValue(SampleRange selection, const SoundSlot& sound);
// The detail view: the time it shows, as its first second within the sound, and in words
// with the selection.
AccessibleValue detailViewValue(ViewSpan shown, SampleRange selection, const SoundSlot& sound);

}  // namespace marivel
