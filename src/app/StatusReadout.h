// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "overview/Selection.h"

namespace marivel {

// The texts of the status bar below the window's controls.
struct StatusTexts {
  std::string selection;  // the selected samples, their times and their length
  std::string period;     // the curve's period in seconds and in hertz
  std::string pointer;    // the curve's point under the pointer in the edit window
  std::string playing;    // the position of what plays
  std::string clipped;    // how many samples the last Test or Apply clipped
  std::string history;    // what undo and redo would do
  std::string generated;  // the category and the seed of the last generation
};

// "選択 1–11025 (11025) 0.00000–1.00000秒 (1.00000秒)": the first and last sample, their
// number, the time where the first starts and the last ends, and the selection's length
// in seconds (the length the period fit uses). rate: samples per second.
std::string selectionReadout(SampleRange selection, std::uint32_t rate);
// "周期 0.00100秒 1000.00Hz"
std::string periodReadout(float period);
// "一回 0.30000秒": the curve read once over the selection, whose length is its period.
std::string onceReadout(SampleRange selection, std::uint32_t rate);
// "再生 0.53秒"; empty when nothing plays.
std::string playingReadout(std::optional<double> seconds);
// "クリップ 962個"; empty for none.
std::string clippedReadout(std::int64_t samples);
// "元に戻す: 長さの適用", else "やり直し: 長さの適用", for what there is.
std::string historyReadout(const std::string& undoName, const std::string& redoName);

// A number with a fixed count of decimals and a decimal point under any locale.
std::string fixedDecimals(long double value, int decimals);

}  // namespace marivel
