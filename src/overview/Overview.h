// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <string>

#include "canvas/RgbImage.h"
#include "document/SoundSlot.h"

namespace marivel {

class IndexedBitmap;

// Palette indices of the overview bitmap.
constexpr std::uint8_t OverviewBackground = 0;  // black
constexpr std::uint8_t OverviewCentre = 2;      // dark green
constexpr std::uint8_t OverviewFirstBar = 16;   // (128, 128, 0) .. (248, 248, 0), then
constexpr std::uint8_t OverviewLastBar = 47;    // (255, 255, 0) .. (255, 255, 240)

// Counts the turns of the drawn trace: one each time "lower than the previous row" flips.
// It runs on from column to column within one redraw.
struct TurnCounter {
  bool falling = true;
  int previous = 128;
  int changes = 0;

  void add(int row) {
    const bool lower = row > previous;
    changes += lower != falling;
    falling = lower;
    previous = row;
  }
};

// The bar colour for a column with the given number of turns: more turns, brighter bars;
// a larger divisor darkens them.
std::uint8_t barColourIndex(int changes, float brightnessDivisor);

// Redraws the overview of sound: the bars as palette indices into bitmap (of the image's
// size), the teal centre line on image, then bitmap onto image at (-1, -1). A sound whose
// duration is not above 0 leaves both pictures as they were.
void drawOverview(const SoundSlot& sound, float brightnessDivisor, IndexedBitmap& bitmap,
                  RgbImage& image);

// The captions of the four information labels.
struct OverviewLabels {
  std::string rate;      // Label5, "11kHz"
  std::string bits;      // Label7, "8Bit"
  std::string duration;  // Label12, "1.00秒"
  std::string bytes;     // Label6, "11025Byte"
};
OverviewLabels overviewLabels(const SoundSlot& sound);

// seconds rounded to hundredths, then shown with three significant digits and two decimals
// ("12.30" for 12.34), or in exponent form ("1.23E3") from 1000 on; without the unit.
std::string durationDigits(float seconds);

}  // namespace marivel
