// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/StatusReadout.h"

#include <charconv>
#include <string>

#include "curve/PeriodControl.h"
#include "text/UiText.h"

namespace marivel {

// Builds the texts of the status bar from plain values and keeps no state between calls. Each
// readout first turns its numbers into strings, fractions through fixedDecimals, and then fills a
// numbered uiFormat pattern; where there is nothing to tell, several return an empty string.
// fixedDecimals relies on to_chars, which ignores the locale.
std::string fixedDecimals(long double value, int decimals) {
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, written.ptr);
}

std::string selectionReadout(SampleRange selection, std::uint32_t rate) {
  // Both ends belong to the selection, hence the + 1; the cast widens before the subtraction.
  const std::int64_t count = std::int64_t(selection.last) - selection.first + 1;
  const std::string first = std::to_string(selection.first), last = std::to_string(selection.last);
  // Without a rate there are no times to work out, so only sample numbers appear.
  if (rate == 0) return uiFormat("選択 %1–%2 (%3)", {first, last, std::to_string(count)});
  // Samples count from 1: at 11025 Hz, samples 1–11025 run from 0/11025 to 11025/11025, 0 to 1
  // second.
  const long double start = static_cast<long double>(selection.first - 1) / rate;
  const long double end = static_cast<long double>(selection.last) / rate;
  return uiFormat(
      "選択 %1–%2 (%3) %4–%5秒 (%6秒)",
      {first, last, std::to_string(count), fixedDecimals(start, 5), fixedDecimals(end, 5),
       fixedDecimals(selectionSeconds(selection.first, selection.last, rate), 5)});
}

std::string periodReadout(float period) {
  // Written as a negation so that NaN lands here too and is never divided by.
  if (!(period > 0)) return uiFormat("周期 %1秒", {fixedDecimals(period, 5)});
  return uiFormat("周期 %1秒 %2Hz", {fixedDecimals(period, 5), fixedDecimals(1.0L / period, 2)});
}

std::string onceReadout(SampleRange selection, std::uint32_t rate) {
  return uiFormat("一回 %1秒",
                  {fixedDecimals(selectionSeconds(selection.first, selection.last, rate), 5)});
}

std::string playingReadout(std::optional<double> seconds) {
  if (!seconds) return {};
  return uiFormat("再生 %1秒", {fixedDecimals(*seconds, 2)});
}

std::string clippedReadout(std::int64_t samples) {
  if (samples <= 0) return {};
  return uiFormat("クリップ %1個", {std::to_string(samples)});
}

std::string historyReadout(const std::string& undoName, const std::string& redoName) {
  // One of them, so that the text fits beside the period; the menu names both.
  if (!undoName.empty()) return uiFormat("元に戻す: %1", {uiString(undoName)});
  // Reached only when there is nothing to undo.
  if (!redoName.empty()) return uiFormat("やり直し: %1", {uiString(redoName)});
  return {};
}

}  // namespace marivel
