// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/StatusReadout.h"

#include <charconv>

#include "curve/PeriodControl.h"

namespace marivel {

std::string fixedDecimals(long double value, int decimals) {
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, written.ptr);
}

std::string selectionReadout(SampleRange selection, std::uint32_t rate) {
  const std::int64_t count = std::int64_t(selection.last) - selection.first + 1;
  std::string text = "選択 " + std::to_string(selection.first) + "–" +
                     std::to_string(selection.last) + " (" + std::to_string(count) + ")";
  if (rate == 0) return text;
  const long double start = static_cast<long double>(selection.first - 1) / rate;
  const long double end = static_cast<long double>(selection.last) / rate;
  return text + " " + fixedDecimals(start, 5) + "–" + fixedDecimals(end, 5) + "秒 (" +
         fixedDecimals(selectionSeconds(selection.first, selection.last, rate), 5) + "秒)";
}

std::string periodReadout(float period) {
  std::string text = "周期 " + fixedDecimals(period, 5) + "秒";
  if (period > 0) text += " " + fixedDecimals(1.0L / period, 2) + "Hz";
  return text;
}

std::string pointReadout(std::optional<int> point, int value) {
  if (!point) return {};
  return "点 " + std::to_string(*point) + ": " + std::to_string(value);
}

std::string playingReadout(std::optional<double> seconds) {
  if (!seconds) return {};
  return "再生 " + fixedDecimals(*seconds, 2) + "秒";
}

std::string historyReadout(const std::string& undoName, const std::string& redoName) {
  // One of them, so that the text fits beside the period; the menu names both.
  if (!undoName.empty()) return "元に戻す: " + undoName;
  if (!redoName.empty()) return "やり直し: " + redoName;
  return {};
}

}  // namespace marivel
