// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Accessibility.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "app/CurveEditor.h"
#include "text/UiText.h"

namespace marivel {

namespace {

struct ControlRole {
  std::string_view id;
  std::string_view name;
};

// What the controls are whose caption and hint do not say it: without either, or with a
// caption that only shows a value or can be empty.
constexpr ControlRole roles[] = {
    {"SpeedButton2", MARIVEL_TEXT("右のマーカーを終わりへ")},
    {"SpeedButton3", MARIVEL_TEXT("左のマーカーを始めへ")},
    {"Panel1", MARIVEL_TEXT("現在のデータ")},
    {"Panel2", MARIVEL_TEXT("全体の波形")},
    {"Image1", MARIVEL_TEXT("全体の波形")},
    {"Bevel1", MARIVEL_TEXT("左のマーカー")},
    {"Bevel2", MARIVEL_TEXT("右のマーカー")},
    {"Image2", MARIVEL_TEXT("波形表示窓")},
    {"Label1", MARIVEL_TEXT("上端の目盛り")},
    {"Label2", MARIVEL_TEXT("中央の目盛り")},
    {"Label3", MARIVEL_TEXT("下端の目盛り")},
    {"SBHensyu", MARIVEL_TEXT("周期")},
    {"UpDown1", MARIVEL_TEXT("曲線を上下に動かす")},
    {"UpDown2", MARIVEL_TEXT("曲線を左右にずらす")},
    {"UpDown3", MARIVEL_TEXT("sinの振幅")},
    {"SpinEdit1", MARIVEL_TEXT("点の数")},
    {"SBlong", MARIVEL_TEXT("長さ")},
    {"Panel3", MARIVEL_TEXT("ﾐｷｼﾝｸﾞするﾌｧｲﾙ")},
};

struct UpDownArrows {
  std::string_view id;
  std::string_view up, down;
};

constexpr UpDownArrows arrows[] = {
    {"UpDown1", MARIVEL_TEXT("曲線を上げる"), MARIVEL_TEXT("曲線を下げる")},
    {"UpDown2", MARIVEL_TEXT("曲線を右へずらす"), MARIVEL_TEXT("曲線を左へずらす")},
    {"UpDown3", MARIVEL_TEXT("sinの振幅を大きく"), MARIVEL_TEXT("sinの振幅を小さく")},
};

std::string_view roleOf(const Control& control) {
  for (const ControlRole& role : roles)
    if (role.id == control.name) return role.name;
  return {};
}

// Seconds with three decimals (or as many as asked), whatever the locale.
std::string seconds(double value, int decimals = 3) {
  char text[32];
  const auto end =
      std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals)
          .ptr;
  return std::string(text, end) + uiString("秒");
}

}  // namespace

std::string accessibleName(const Control& control) {
  if (const std::string_view role = roleOf(control); !role.empty()) return uiString(role);
  return control.caption.empty() ? control.hint : control.caption;
}

std::string accessibleDescription(const Control& control) {
  // Where the name says what the control is, its caption is what it shows now.
  if (!roleOf(control).empty() && !control.caption.empty()) return control.caption;
  return control.hint == accessibleName(control) ? std::string() : control.hint;
}

ArrowNames upDownArrowNames(const Control& upDown) {
  for (const UpDownArrows& names : arrows)
    if (names.id == upDown.name) return {uiString(names.up), uiString(names.down)};
  return {};
}

AccessibleValue editWindowValue(const CurveEditor& editor) {
  const int value = editor.curve().Points[editor.cursorPoint()];
  return {double(value), 0, double(MaxPointValue), 1, editor.cursorText()};
}

AccessibleValue overviewValue(SampleRange selection, const SoundSlot& sound) {
  const std::uint32_t rate = sound.format.nSamplesPerSec;
  if (rate == 0 || sound.sampleCount <= 0) return {0, 0, 0, 0, seconds(0)};
  const double start = double(selection.first - 1) / rate;
  const double end = double(selection.last) / rate;
  return {end - start, 0, double(sound.sampleCount) / rate, 1.0 / rate,
          seconds(start) + " – " + seconds(end)};
}

AccessibleValue detailViewValue(ViewSpan shown, SampleRange selection, const SoundSlot& sound) {
  const std::uint32_t rate = sound.format.nSamplesPerSec;
  if (rate == 0 || sound.sampleCount <= 0) return {0, 0, 0, 0, seconds(0)};
  const double start = double(shown.first) / rate;
  const double end = double(shown.first + shown.count) / rate;
  const double length = double(sound.sampleCount) / rate;
  return {start, 0, std::max(length - (end - start), 0.0), 1.0 / rate,
          // To the hundred-thousandth, which tells samples apart at any rate.
          uiFormat("表示 %1 – %2、選択 %3 – %4", {seconds(start, 5), seconds(end, 5),
                                                  seconds(double(selection.first - 1) / rate, 5),
                                                  seconds(double(selection.last) / rate, 5)})};
}

}  // namespace marivel
