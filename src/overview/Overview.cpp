// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "overview/Overview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "overview/IndexedBitmap.h"
#include "text/UiText.h"
#include "wavefile/SampleCodec.h"

namespace marivel {

namespace {

// The row of every level 0 .. levels - 1 of one sample width, by the extended formula, so
// that the loop over the samples only looks rows up. The product only grows with the level,
// so each run of equal rows is found by bisection instead of evaluating every level.
// Rows fit a byte for the overviews the window shows, and the table of 65536 levels then
// stays in the nearest caches.
template <class Row>
std::vector<Row> rowsOfLevels(int levels, int height) {
  const long double scale = 1.0L / (levels - 1);
  const long double bottom = height - 1;
  const auto cut = [&](int level) { return std::int32_t(level * scale * bottom); };
  std::vector<Row> rows(static_cast<std::size_t>(levels));
  for (int from = 0; from < levels;) {
    const std::int32_t value = cut(from);
    int lo = from, hi = levels - 1;  // cut(lo) == value; the run ends at or before hi
    while (lo < hi) {
      const int mid = lo + (hi - lo + 1) / 2;
      if (cut(mid) == value)
        lo = mid;
      else
        hi = mid - 1;
    }
    std::fill(rows.begin() + from, rows.begin() + lo + 1, Row((height - 1) - value));
    from = lo + 1;
  }
  return rows;
}

// Runs the columns over the samples. rowOf(index) gives the row of the sample at 0-based
// index; only indices below sampleCount are asked for.
template <typename Row, typename RowOf>
void drawBars(std::int32_t sampleCount, float brightnessDivisor, int width, int height,
              IndexedBitmap& bitmap, const RowOf& rowOf) {
  const IndexedPicture geometry = bitmap.picture();
  std::uint8_t* top = bitmap.bits() + bitmap.topRowOffset();
  const int step = bitmap.rowStep();
  const int centre = geometry.height / 2;
  const long double span = (long double)(std::int64_t(sampleCount) - 1);

  TurnCounter turns;
  // A column's rows, then the turns and the extremes over them in loops without a chain
  // from one sample to the next (the turns only compare neighbours).
  std::vector<Row> rows;
  std::vector<std::uint8_t> lower;
  std::int64_t first = 1;
  for (int x = 0; x < width; ++x) {
    const bool inBitmap = x < geometry.width;
    if (inBitmap) top[std::ptrdiff_t(centre) * step + x] = OverviewCentre;
    int lowest = height - 1, highest = 0;
    turns.changes = 0;
    // The quotient first: the last column ends exactly with the last sample.
    const auto last = std::int64_t((long double)x / (width - 1) * span) + 1;
    const std::int64_t to = std::min<std::int64_t>(last, sampleCount);
    const std::int64_t from = std::max<std::int64_t>(first, 1);
    if (from <= to) {
      const auto n = std::size_t(to - from + 1);
      // rows[0] is the row before the column's first, lower[0] the direction before it.
      rows.resize(n + 1);
      lower.resize(n + 1);
      // No row lies below height - 1, so a start above it compares the same from there.
      rows[0] = Row(std::clamp(turns.previous, 0, height - 1));
      lower[0] = turns.falling;
      for (std::size_t j = 0; j < n; ++j) rows[j + 1] = Row(rowOf(from - 1 + std::int64_t(j)));
      Row high = Row(highest), low = Row(lowest);
      for (std::size_t j = 1; j <= n; ++j) {
        lower[j] = rows[j] > rows[j - 1];
        high = std::max(high, rows[j]);
        low = std::min(low, rows[j]);
      }
      highest = high;
      lowest = low;
      int changes = 0;
      for (std::size_t j = 1; j <= n; ++j) changes += lower[j] != lower[j - 1];
      turns.changes = changes;
      turns.previous = rows[n];
      turns.falling = lower[n] != 0;
    }
    const std::uint8_t colour = barColourIndex(turns.changes, brightnessDivisor);
    if (inBitmap) {
      for (int y = std::max(lowest, 0); y <= std::min(highest, geometry.height - 1); ++y) {
        top[std::ptrdiff_t(y) * step + x] = colour;
      }
    }
    first = last;
  }
}

// The bars of the sound's samples, by their width, with rows of type Row.
template <class Row>
void drawSamples(const SoundSlot& sound, float brightnessDivisor, int width, int height,
                 IndexedBitmap& bitmap) {
  const std::uint8_t* data = sound.data();
  switch (sound.format().nBlockAlign) {
    case 1: {
      const std::vector<Row> rows = rowsOfLevels<Row>(256, height);
      drawBars<Row>(sound.sampleCount(), brightnessDivisor, width, height, bitmap,
                    [&](std::int64_t i) { return int(rows[data[i]]); });
      break;
    }
    case 2: {
      const std::vector<Row> rows = rowsOfLevels<Row>(65536, height);
      // The level is the signed sample plus 32768: its raw bits with the sign bit flipped.
      drawBars<Row>(sound.sampleCount(), brightnessDivisor, width, height, bitmap,
                    [&](std::int64_t i) {
                      const unsigned raw = std::uint16_t(readSigned16(data + 2 * i));
                      return int(rows[raw ^ 0x8000u]);
                    });
      break;
    }
    default:
      // Samples of other widths are not decoded: all of them lie on row 0.
      drawBars<Row>(sound.sampleCount(), brightnessDivisor, width, height, bitmap,
                    [](std::int64_t) { return 0; });
      break;
  }
}

std::string toText(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::uint8_t barColourIndex(int changes, float brightnessDivisor) {
  const long double level = changes / (long double)brightnessDivisor + 16;
  // Limited before the conversion, so that no quotient is converted out of range; with a
  // zero divisor no turns stay the darkest.
  if (!(level >= OverviewFirstBar)) return OverviewFirstBar;
  if (level >= OverviewLastBar) return OverviewLastBar;
  return std::uint8_t(level);
}

void drawOverview(const SoundSlot& sound, float brightnessDivisor, IndexedBitmap& bitmap,
                  RgbImage& image) {
  const int width = image.width(), height = image.height();
  // The columns spread the sound between the first and the last; that needs two of them.
  if (!(sound.duration() > 0) || width < 2 || height < 1) return;

  if (std::uint8_t* bits = bitmap.bits()) {
    std::memset(bits, OverviewBackground,
                std::size_t(bitmap.stride()) * std::size_t(bitmap.picture().height));
  }
  image.moveTo(0, height / 2 + 1);
  image.lineTo(width, height / 2 + 1, Teal);

  if (bitmap.bits() != nullptr) {
    if (height <= 256)
      drawSamples<std::uint8_t>(sound, brightnessDivisor, width, height, bitmap);
    else
      drawSamples<std::int32_t>(sound, brightnessDivisor, width, height, bitmap);
  }
  image.drawIndexed(bitmap.picture(), -1, -1);
}

OverviewLabels overviewLabels(const SoundSlot& sound) {
  return {toText(sound.format().nSamplesPerSec / 1000) + "kHz",
          toText(sound.format().wBitsPerSample) + "Bit",
          durationDigits(sound.duration()) + uiString("秒"), toText(sound.byteCount()) + "Byte"};
}

std::string durationDigits(float seconds) {
  constexpr int precision = 3, decimals = 2;
  const long double value = std::nearbyint((long double)seconds * 100) * 0.01L;
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // The decimal digits of the value as the platform takes them: 18 significant digits,
  // then rounded half up to what is shown. The value is 0.d0d1d2... x 10^exponent, where
  // the leading d0 = 0 takes the carry of the rounding.
  std::vector<int> digits{0};
  int exponent = 1;
  if (value != 0) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(value),
                                   std::chars_format::scientific, 17);
    const char* e = std::find(text, end.ptr, 'e');
    for (const char* p = text; p != e; ++p) {
      if (*p >= '0' && *p <= '9') digits.push_back(*p - '0');
    }
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end.ptr, exponent);
    exponent += 2;
  }
  // Digits kept, d0 included: the significant ones, and none past the last decimal.
  const int kept = std::max(std::min(precision + 1, exponent + decimals), 0);
  if (std::size_t(kept) < digits.size()) {
    const bool up = digits[std::size_t(kept)] >= 5;
    digits.resize(std::size_t(kept));
    for (int i = kept - 1; up && i >= 0; --i) {
      digits[std::size_t(i)] = (digits[std::size_t(i)] + 1) % 10;
      if (digits[std::size_t(i)] != 0) break;
    }
  }
  if (!digits.empty() && digits.front() == 0) {
    digits.erase(digits.begin());
    --exponent;
  }
  while (!digits.empty() && digits.back() == 0) digits.pop_back();
  if (digits.empty()) exponent = 0;
  const std::string sign = value < 0 && !digits.empty() ? "-" : "";

  std::string out = sign;
  if (exponent > precision) {
    out += char('0' + digits[0]);
    if (digits.size() > 1) {
      out += '.';
      for (std::size_t i = 1; i < digits.size(); ++i) out += char('0' + digits[i]);
    }
    return out + "E" + std::to_string(exponent - 1);
  }
  const auto digitAt = [&](int position) {  // position 0 is the first digit
    return position >= 0 && std::size_t(position) < digits.size() ? digits[std::size_t(position)]
                                                                  : 0;
  };
  if (exponent <= 0) out += '0';
  for (int i = 0; i < exponent; ++i) out += char('0' + digitAt(i));
  out += '.';
  for (int i = 0; i < decimals; ++i) out += char('0' + digitAt(exponent + i));
  return out;
}

}  // namespace marivel
