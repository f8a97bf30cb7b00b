// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "overview/IndexedBitmap.h"
#include "overview/Overview.h"

namespace marivel {
namespace {

constexpr int W = 417, H = 105;

// The divisor at the brightness scroll bar's design position 30.
const float DesignDivisor = float(std::sqrt(30 * 0.1L));

struct Pictures {
  IndexedBitmap bitmap;
  RgbImage image{W, H, White};
  Pictures() {
    for (int i = 0; i < 16; ++i) {
      bitmap.setPaletteEntry(std::uint8_t(16 + i), std::uint8_t(128 + 8 * i),
                             std::uint8_t(128 + 8 * i), 0);
    }
    bitmap.setWidth(W);
    bitmap.setHeight(H);
  }
  std::uint8_t index(int x, int y) const {
    return bitmap.bits()[bitmap.topRowOffset() + y * bitmap.rowStep() + x];
  }
  // The rows of column x that hold a bar colour.
  std::vector<int> barRows(int x) const {
    std::vector<int> rows;
    for (int y = 0; y < H; ++y)
      if (index(x, y) >= OverviewFirstBar) rows.push_back(y);
    return rows;
  }
};

SoundSlot sound8(std::vector<std::uint8_t> levels) {
  return SoundSlot(NewSoundFormat, std::move(levels));
}

SoundSlot sound16(const std::vector<std::int16_t>& levels) {
  ByteBlock bytes;
  for (std::int16_t v : levels) {
    bytes.push_back(std::uint8_t(std::uint16_t(v)));
    bytes.push_back(std::uint8_t(std::uint16_t(v) >> 8));
  }
  return SoundSlot(WaveFormat{1, 1, 11025, 22050, 2, 16, 0}, std::move(bytes));
}

struct TurnCase {
  const char* name;
  int previous;
  bool falling;
  std::vector<int> rows;
  int changes;
};

class Turns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turns, CountEveryFlipOfLowerThanBefore) {
  const TurnCase& c = GetParam();
  TurnCounter turns{c.falling, c.previous, 0};
  for (int row : c.rows) turns.add(row);
  EXPECT_EQ(turns.changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Turns,
    ::testing::Values(
        // An equal row after a fall counts, as it is "not lower".
        TurnCase{"Mixed", 50, false, {52, 52, 60, 70, 60}, 4},
        // The first row of a redraw is never lower than 128, so it always counts.
        TurnCase{"FirstBottom", 128, true, {104}, 1}, TurnCase{"FirstTop", 128, true, {0}, 1},
        TurnCase{"SteadyRise", 128, true, {60, 50, 40, 40}, 1},
        TurnCase{"Alternating", 52, false, {60, 40, 60, 40, 60}, 5}),
    [](const auto& info) { return info.param.name; });

TEST(BarColour, ScalesTurnsByTheDivisorWithinTheRamps) {
  struct Case {
    int changes;
    float divisor;
    int index;
  };
  // 54 / 1.7320508 = 31.18 and 53 / 1.7320508 = 30.60, both plus 16 and cut.
  const float brightest = float(std::sqrt(1 * 0.1L)), darkest = float(std::sqrt(100 * 0.1L));
  for (const Case c :
       {Case{54, DesignDivisor, 47}, Case{53, DesignDivisor, 46}, Case{0, DesignDivisor, 16},
        Case{1, DesignDivisor, 16}, Case{1000, DesignDivisor, 47}, Case{31, darkest, 25},
        Case{10, brightest, 47}, Case{3, brightest, 25}, Case{5, 0.0f, 47}, Case{0, 0.0f, 16}}) {
    EXPECT_EQ(barColourIndex(c.changes, c.divisor), c.index) << c.changes << " / " << c.divisor;
  }
}

struct RowCase {
  const char* name;
  SoundSlot sound;
  int row;
};

class LevelRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(LevelRow, LowLevelsLieAtTheBottom) {
  Pictures p;
  drawOverview(GetParam().sound, DesignDivisor, p.bitmap, p.image);
  for (int x : {0, 200, 416}) EXPECT_EQ(p.barRows(x), std::vector<int>{GetParam().row}) << x;
}

// One sample under every column. 200 lies at 200 / 255 * 104 = 81.57 above the bottom.
INSTANTIATE_TEST_SUITE_P(Widths, LevelRow,
                         ::testing::Values(RowCase{"Byte0", sound8({0}), 104},
                                           RowCase{"Byte128", sound8({128}), 52},
                                           RowCase{"Byte255", sound8({255}), 0},
                                           RowCase{"Byte200", sound8({200}), 23},
                                           RowCase{"WordMin", sound16({-32768}), 104},
                                           RowCase{"WordZero", sound16({0}), 52},
                                           RowCase{"WordMax", sound16({32767}), 0}),
                         [](const auto& info) { return info.param.name; });

TEST(Overview, ColumnsOfAShortSoundCoverOneOrTwoNeighbouringSamples) {
  const std::vector<std::uint8_t> levels = {0, 60, 128, 200, 255};
  const std::vector<int> rowOf = {104, 80, 52, 23, 0};  // 104 - trunc(level / 255 * 104)
  Pictures p;
  drawOverview(sound8(levels), DesignDivisor, p.bitmap, p.image);
  const int n = int(levels.size());
  int first = 0;  // 0-based
  for (int x = 0; x < W; ++x) {
    const int last = x * (n - 1) / (W - 1);  // exact here: no product lands near an integer
    std::vector<int> expected;
    for (int y = rowOf[last]; y <= rowOf[first]; ++y) expected.push_back(y);
    ASSERT_EQ(p.barRows(x), expected) << "column " << x;
    first = last;
  }
}

TEST(Overview, TurnsRunOnFromColumnToColumn) {
  // Two samples: columns 0 to 415 show sample 1, column 416 samples 1 and 2. With a divisor
  // of 0.5 each turn adds two to the index. The flag left by column 0 decides whether
  // sample 2 counts in column 416.
  struct Case {
    std::uint8_t second;
    int lastColumnIndex;
  };
  for (const Case c : {Case{0, 18}, Case{255, 16}}) {
    Pictures p;
    drawOverview(sound8({128, c.second}), 0.5f, p.bitmap, p.image);
    EXPECT_EQ(p.index(0, 52), 18) << "the first sample's turn";
    EXPECT_EQ(p.index(1, 52), 16);
    EXPECT_EQ(p.index(W - 1, 52), c.lastColumnIndex) << int(c.second);
  }
}

// The image shows bitmap pixel (x, y) at (x - 1, y - 1); its last column and row keep what
// they had, but for the teal line's last pixel.
void expectOnlyCentreRow(const RgbImage& image, Rgb centre) {
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      Rgb expected = Black;
      if (x == W - 1 || y == H - 1)
        expected = x == W - 1 && y == 53 ? Teal : White;
      else if (y == 51)
        expected = centre;
      ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(Overview, OtherBlockAlignsShowOnlyTheCentreRow) {
  const SoundSlot s(WaveFormat{1, 1, 11025, 33075, 3, 24, 0}, ByteBlock(30, 0x55));
  Pictures p;
  drawOverview(s, DesignDivisor, p.bitmap, p.image);
  for (int x = 0; x < W; ++x) EXPECT_EQ(p.barRows(x), std::vector<int>{0}) << x;
  expectOnlyCentreRow(p.image, rgb(0, 128, 0));
}

TEST(Overview, ANonPositiveDurationLeavesBothPictures) {
  // No bytes, no samples, or samples at a rate of 0 (refused when read, but a format may say
  // so): a duration of 0.
  const SoundSlot sounds[] = {SoundSlot(NewSoundFormat), sound8({}),
                              SoundSlot(WaveFormat{1, 1, 0, 0, 1, 8, 0}, {0, 255})};
  for (const SoundSlot& s : sounds) {
    ASSERT_EQ(s.duration(), 0.0f);
    Pictures p;
    p.image.fillRect(0, 0, W, H, Red);
    p.bitmap.bits()[p.bitmap.topRowOffset()] = 9;
    drawOverview(s, DesignDivisor, p.bitmap, p.image);
    EXPECT_EQ(p.image, RgbImage(W, H, Red)) << s.byteCount();
    EXPECT_EQ(p.index(0, 0), 9) << s.byteCount();
  }
}

TEST(Overview, BarsShowThroughTheRamps) {
  // Silence: index 16 at bitmap row 52, image row 51.
  SoundSlot s = sound8(std::vector<std::uint8_t>(11025, 128));
  Pictures p;
  drawOverview(s, DesignDivisor, p.bitmap, p.image);
  expectOnlyCentreRow(p.image, rgb(128, 128, 0));
}

TEST(OverviewLabels, ShowRateWidthDurationAndSize) {
  struct Case {
    WaveFormat format;
    std::size_t bytes;
    OverviewLabels labels;
  };
  const Case cases[] = {
      {NewSoundFormat, 11025, {"11kHz", "8Bit", "1.00秒", "11025Byte"}},
      {WaveFormat{1, 1, 44100, 88200, 2, 16, 0}, 882, {"44kHz", "16Bit", "0.01秒", "882Byte"}},
      {WaveFormat{1, 1, 22050, 22050, 1, 8, 0}, 0, {"22kHz", "8Bit", "0.00秒", "0Byte"}},
      {WaveFormat{1, 1, 8000, 24000, 3, 24, 0}, 24000, {"8kHz", "24Bit", "1.00秒", "24000Byte"}},
      // An odd trailing byte counts in the size, not in the duration.
      {WaveFormat{1, 1, 22050, 44100, 2, 16, 0}, 2205, {"22kHz", "16Bit", "0.05秒", "2205Byte"}},
  };
  for (const Case& c : cases) {
    const SoundSlot s(c.format, ByteBlock(c.bytes));
    const OverviewLabels labels = overviewLabels(s);
    EXPECT_EQ(labels.rate, c.labels.rate);
    EXPECT_EQ(labels.bits, c.labels.bits);
    EXPECT_EQ(labels.duration, c.labels.duration);
    EXPECT_EQ(labels.bytes, c.labels.bytes);
  }
}

TEST(DurationDigits, RoundToHundredthsThenThreeSignificantDigits) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {1.0f, "1.00"},
      {0.5f, "0.50"},
      {0.05f, "0.05"},
      {0.0f, "0.00"},
      {0.004f, "0.00"},
      {12.34f, "12.30"},
      {10.0f, "10.00"},
      {123.45f, "123.00"},
      {9.995f, "9.99"},
      {1234.5f, "1.23E3"},
      {1000.0f, "1E3"},
      {999.99f, "1E3"},
      {1200.0f, "1.2E3"},
      {99.99f, "100.00"},
      // Hundredths go to the even neighbour on a tie: 12.5 and 37.5 hundredths.
      {0.125f, "0.12"},
      {0.375f, "0.38"},
      // The shown digits are cut from the decimal form, where a five rounds up.
      {12.35f, "12.40"},
  };
  for (const Case& c : cases) EXPECT_EQ(durationDigits(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace marivel
