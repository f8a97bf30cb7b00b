// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "curve/PeriodControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "text/UiText.h"

namespace marivel {

float periodFromPosition(int position, std::int32_t scale) {
  return static_cast<float>(static_cast<long double>(position) * 0.00001L * scale);
}

std::int32_t decadeDown(std::int32_t scale) {
  return static_cast<std::int32_t>(std::trunc(static_cast<long double>(scale) * 0.1L));
}

float selectionSeconds(std::int32_t selStart, std::int32_t selEnd, std::uint32_t samplesPerSec) {
  if (samplesPerSec == 0) return 0.0f;
  const std::int64_t samples = std::int64_t(selEnd) - selStart + 1;
  return static_cast<float>(static_cast<long double>(samples) / samplesPerSec);
}

std::optional<PeriodFit> fitPeriod(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return std::nullopt;
  const bool overOneSecond = seconds > 1.0f;
  const long double steps = static_cast<long double>(seconds) * (overOneSecond ? 10 : 100);
  // Limited before the conversion, so that a long selection cannot overflow the position.
  const long double position =
      std::clamp(std::nearbyint(steps), static_cast<long double>(PeriodPositionMin),
                 static_cast<long double>(PeriodPositionMax));
  return PeriodFit{overOneSecond ? 10000 : 1000, static_cast<int>(position)};
}

std::string periodText(float seconds, int significant) {
  const long double value = seconds;
  // Written without the C locale's help: the window may run under a decimal comma.
  char buffer[128];
  const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value,
                                        std::chars_format::scientific, significant - 1);
  const std::string_view rounded(buffer, std::size_t(scientific.ptr - buffer));
  int exponent = 0;
  const std::string_view exponentText = rounded.substr(rounded.find('e') + 1);
  std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);
  // Whichever of the two roundings keeps fewer digits wins; with 5 decimals or fewer the
  // significant digits are already all there is.
  long double shown = value;
  if (significant - 1 - exponent < 5) {
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), shown);
  }
  const auto fixed =
      std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, 5);
  return std::string(buffer, fixed.ptr) + uiString("秒");
}

}  // namespace marivel
