// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "curve/PeriodControl.h"

namespace marivel {
namespace {

// Checks the arithmetic that ties a position and a scale to a period in seconds, both ways, along
// with the length of a selection and the text shown for a period. A period is position × scale ×
// 0.00001 s, so 25 at scale 10000 is 2.5 s. The tables compare floats with exact equality, so a
// change in rounding or in the order of operations can fail them.
TEST(PeriodFromPosition, PositionTimesTenMicrosecondsTimesScale) {
  struct Case {
    int position;
    std::int32_t scale;
    float period;
  };
  const Case cases[] = {
      {10, 10, 0.001f}, {100, 10, 0.01f},    {10, 100, 0.01f},  {1, 10, 0.0001f},  {90, 1, 0.0009f},
      {1, 1, 0.00001f}, {100, 10000, 10.0f}, {25, 10000, 2.5f}, {37, 1000, 0.37f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(periodFromPosition(c.position, c.scale), c.period) << c.position << " × " << c.scale;
  }
}

TEST(DecadeDown, ExactTenths) {
  EXPECT_EQ(decadeDown(10000), 1000);
  EXPECT_EQ(decadeDown(1000), 100);
  EXPECT_EQ(decadeDown(100), 10);
  EXPECT_EQ(decadeDown(10), 1);
}

// First and last are both counted, from 1: 2651 to 5301 is 5301 - 2651 + 1 = 2651 samples.
TEST(SelectionSeconds, SamplesOverRate) {
  EXPECT_EQ(selectionSeconds(1, 11025, 11025), 1.0f);
  EXPECT_EQ(selectionSeconds(2651, 5301, 11025), float(2651.0L / 11025));
  EXPECT_EQ(selectionSeconds(1, 0, 11025), 0.0f);  // a sound without samples
  EXPECT_EQ(selectionSeconds(1, 100, 0), 0.0f);    // no rate: no length
}

// The fit takes scale 1000 up to and including 1 s and 10000 for the longer lengths here, then
// rounds seconds / (scale × 0.00001) and limits it to 1..100. So 0.375 s gives 37.5 and the even
// 38, and 12 s gives 120, limited to 100.
TEST(FitPeriod, ScaleAndPosition) {
  struct Case {
    float seconds;
    std::int32_t scale;
    int position;
  };
  const Case cases[] = {
      {2.5f, 10000, 25},   {1.25f, 10000, 12},  // round(12.5) goes to the even 12
      {1.0f, 1000, 100},   {0.125f, 1000, 12}, {0.375f, 1000, 38},
      {0.014f, 1000, 1},   {0.004f, 1000, 1},  // round(0.4) = 0, limited to 1
      {12.0f, 10000, 100}, {1e9f, 10000, 100},
  };
  for (const Case& c : cases) {
    const std::optional<PeriodFit> fit = fitPeriod(c.seconds);
    // Stops the test here, as reading an empty optional below would be undefined.
    ASSERT_TRUE(fit.has_value()) << c.seconds;
    EXPECT_EQ(fit->scale, c.scale) << c.seconds;
    EXPECT_EQ(fit->position, c.position) << c.seconds;
  }
}

TEST(FitPeriod, NoFitWithoutALength) {
  // NaN compares false with everything, so a plain test for seconds <= 0 would let it through.
  for (const float seconds : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FALSE(fitPeriod(seconds).has_value()) << seconds;
  }
}

TEST(PeriodText, FiveDecimalsOrFewerSignificantDigits) {
  struct Case {
    float seconds;
    int significant;
    const char* text;
  };
  const Case cases[] = {
      {0.001f, 6, "0.00100秒"},
      {0.001f, 5, "0.00100秒"},
      {10.0f, 6, "10.00000秒"},
      {0.00001f, 6, "0.00001秒"},
      {0.0009f, 6, "0.00090秒"},
      {0.01f, 6, "0.01000秒"},
      {1.0f, 5, "1.00000秒"},
      {float(12345.0L / 11025), 5, "1.11970秒"},  // 1.1197279...
      {float(12345.0L / 11025), 6, "1.11973秒"},
      {float(27562.0L / 11025), 5, "2.50000秒"},  // 2.4999546...
      {123.456f, 5, "123.46000秒"},
      {0.015625f, 6, "0.01562秒"},  // an exact tie goes to the even digit
      {0.000004f, 6, "0.00000秒"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(periodText(c.seconds, c.significant), c.text)
        << c.seconds << " with " << c.significant;
  }
}

}  // namespace
}  // namespace marivel
