// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Accessibility.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "app/CurveEditor.h"
#include "text/UiText.h"

namespace marivel {

namespace {

// Seconds with three decimals (or as many as asked), whatever the locale.
std::string seconds(double value, int decimals = 3) {
  // to_chars adds no terminating zero, so the string is built from the pointer pair and not from
  // the array alone. seconds(1.5) gives "1.500" before the unit, seconds(1.5, 5) gives "1.50000".
  char text[32];
  const auto end =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals)
          .ptr;
  return std::string(text, end) + uiString("秒");
}

}  // namespace

// Button6 has no caption and no purpose, so it is named by its hint; a control with none of the
// three gets an empty name.
std::string accessibleName(const Control& control) {
  if (!control.purpose.empty()) return control.purpose;
  return control.caption.empty() ? control.hint : control.caption;
}

std::string accessibleDescription(const Control& control) {
  // Where the name says what the control is, its caption is what it shows now.
  if (!control.purpose.empty() && !control.caption.empty()) return control.caption;
  // A hint that already serves as the name is not read out twice.
  return control.hint == accessibleName(control) ? std::string() : control.hint;
}

ArrowNames upDownArrowNames(const Control& upDown) {
  return {upDown.upArrowPurpose, upDown.downArrowPurpose};
}

// Points is indexed without a check; CurveEditor::showCursorPoint() keeps cursorPoint() below the
// point count.
AccessibleValue editWindowValue(const CurveEditor& editor) {
  const int value = editor.curve().Points[editor.cursorPoint()];
  return {double(value), 0, double(MaxPointValue), 1, editor.cursorText()};
}

AccessibleValue overviewValue(SampleRange selection, const SoundSlot& sound) {
  const std::uint32_t rate = sound.format().nSamplesPerSec;
  // Without a rate or samples there is no time scale, and the divisions below need a rate above 0.
  if (rate == 0 || sound.sampleCount() <= 0) return {0, 0, 0, 0, seconds(0)};
  // The selection counts samples from 1 and includes its last one: samples 1 to 44100 at 44100 Hz
  // run from 0 to 1 second.
  const double start = double(selection.first - 1) / rate;
  const double end = double(selection.last) / rate;
  return {end - start, 0, double(sound.sampleCount()) / rate, 1.0 / rate,
          seconds(start) + " – " + seconds(end)};
}

AccessibleValue detailViewValue(ViewSpan shown, SampleRange selection, const SoundSlot& sound) {
  const std::uint32_t rate = sound.format().nSamplesPerSec;
  if (rate == 0 || sound.sampleCount() <= 0) return {0, 0, 0, 0, seconds(0)};
  // Unlike the selection, the shown span counts from 0, so nothing is subtracted here.
  const double start = double(shown.first) / rate;
  const double end = double(shown.first + shown.count) / rate;
  const double length = double(sound.sampleCount()) / rate;
  // The maximum is the latest start at which the span still fits: 2 seconds shown of a 10-second
  // sound give 8. A span longer than the sound gives 0 and not a negative limit.
  return {start, 0, std::max(length - (end - start), 0.0), 1.0 / rate,
          // To the hundred-thousandth, which tells samples apart at any rate.
          uiFormat("表示 %1 – %2、選択 %3 – %4", {seconds(start, 5), seconds(end, 5),
                                                  seconds(double(selection.first - 1) / rate, 5),
                                                  seconds(double(selection.last) / rate, 5)})};
}

}  // namespace marivel
