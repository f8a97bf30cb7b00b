// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Accessibility.h"

#include <charconv>
#include <iterator>

#include "app/CurveEditor.h"
#include "text/UiText.h"

namespace marivel {

namespace {

// Seconds with three decimals, whatever the locale.
std::string seconds(double value) {
  char text[32];
  const auto end =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 3).ptr;
  return std::string(text, end) + uiString("秒");
}

}  // namespace

std::string accessibleName(const Control& control) {
  if (!control.purpose.empty()) return control.purpose;
  return control.caption.empty() ? control.hint : control.caption;
}

std::string accessibleDescription(const Control& control) {
  // Where the name says what the control is, its caption is what it shows now.
  if (!control.purpose.empty() && !control.caption.empty()) return control.caption;
  return control.hint == accessibleName(control) ? std::string() : control.hint;
}

ArrowNames upDownArrowNames(const Control& upDown) {
  return {upDown.upArrowPurpose, upDown.downArrowPurpose};
}

AccessibleValue editWindowValue(const CurveEditor& editor) {
  const int value = editor.curve().Points[editor.cursorPoint()];
  return {double(value), 0, double(MaxPointValue), 1, editor.cursorText()};
}

AccessibleValue overviewValue(SampleRange selection, const SoundSlot& sound) {
  const std::uint32_t rate = sound.format().nSamplesPerSec;
  if (rate == 0 || sound.sampleCount() <= 0) return {0, 0, 0, 0, seconds(0)};
  const double start = double(selection.first - 1) / rate;
  const double end = double(selection.last) / rate;
  return {end - start, 0, double(sound.sampleCount()) / rate, 1.0 / rate,
          seconds(start) + " – " + seconds(end)};
}

}  // namespace marivel
