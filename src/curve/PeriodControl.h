// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marivel {

// The period scroll bar runs 1..100 within a decade multiplier of 1 .. 10000.
inline constexpr int PeriodPositionMin = 1;
inline constexpr int PeriodPositionMax = 100;
inline constexpr std::int32_t PeriodScaleMin = 1;
inline constexpr std::int32_t PeriodScaleMax = 10000;

// The period (seconds) a scroll-bar position stands for at a decade multiplier.
float periodFromPosition(int position, std::int32_t scale);

// The multiplier one decade down (a tenth, truncated).
std::int32_t decadeDown(std::int32_t scale);

// The selection's length in seconds; 0 when the rate is 0.
float selectionSeconds(std::int32_t selStart, std::int32_t selEnd, std::uint32_t samplesPerSec);

// The scroll bar's setting that comes nearest to a period, for the fit.
struct PeriodFit {
  std::int32_t scale = 0;
  int position = 0;  // limited to 1..100
};
// None when the length is no usable period (not above 0, or not finite).
std::optional<PeriodFit> fitPeriod(float seconds);

// The period shown in Label14: at most `significant` significant digits and 5 decimals,
// always written with 5 decimals, then "秒".
std::string periodText(float seconds, int significant);

}  // namespace marivel
