// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EditSounds.h"
#include "operations/RangeEdits.h"
#include "operations/SampleConverter.h"

namespace marivel {
namespace {

using ::testing::ElementsAreArray;

using RangeEditFunction = SoundSlot (*)(const SoundSlot&, std::int32_t, std::int32_t);

// One row of the table: the edit is applied to a sound made of the samples in before, with the
// selection selStart..selEnd. Both ends count from 1 and both belong to the selection: in "trim
// middle" 2..4 of {10, 20, 30, 40, 50} keeps {20, 30, 40}.
struct RangeCase {
  std::string name;
  RangeEditFunction edit;
  // Bytes per sample, which also settles how the numbers in before and expected are read: 1 means
  // 0..255 with silence at 128, 2 means -32768..32767 with silence at 0.
  std::uint16_t align;
  std::uint32_t rate;
  std::vector<int> before;
  std::int32_t selStart, selEnd;
  std::vector<int> expected;
};

// The fades of one shape as edits of the selection.
template <SoundSlot (*Fade)(const SoundSlot&, std::int32_t, std::int32_t, FadeShape),
          FadeShape Shape>
SoundSlot fadeOf(const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
  // The shape is a template argument, not a captured value, so each instantiation is a plain
  // function with the three parameters of RangeEditFunction. A lambda capturing the shape would
  // not convert to that pointer type.
  return Fade(current, selStart, selEnd, Shape);
}
// Each constant points to an instantiation of its own, which lets the table name a fade in the
// same column as trimEdit or silenceEdit.
constexpr RangeEditFunction linearIn = fadeOf<fadeInEdit, FadeShape::Linear>;
constexpr RangeEditFunction linearOut = fadeOf<fadeOutEdit, FadeShape::Linear>;
constexpr RangeEditFunction expIn = fadeOf<fadeInEdit, FadeShape::Exponential>;
constexpr RangeEditFunction expOut = fadeOf<fadeOutEdit, FadeShape::Exponential>;
constexpr RangeEditFunction sIn = fadeOf<fadeInEdit, FadeShape::SCurve>;
constexpr RangeEditFunction sOut = fadeOf<fadeOutEdit, FadeShape::SCurve>;

// Worked by hand from the definitions in docs/batch.md: 8-bit samples are bytes around
// 128, 16-bit ones signed.
const RangeCase RangeCases[] = {
    {"trim middle", trimEdit, 1, 11025, {10, 20, 30, 40, 50}, 2, 4, {20, 30, 40}},
    {"trim last sample", trimEdit, 2, 44100, {-5, 6, -32768}, 3, 3, {-32768}},
    {"trim whole", trimEdit, 2, 11111, {-5, 6, 7}, 1, 3, {-5, 6, 7}},
    {"silence 8-bit", silenceEdit, 1, 22050, {0, 255, 100, 7}, 2, 3, {0, 128, 128, 7}},
    {"silence 16-bit whole", silenceEdit, 2, 44100, {-32768, 32767, 5}, 1, 3, {0, 0, 0}},
    {"silence last sample", silenceEdit, 2, 11111, {-32768, 32767, 5}, 3, 3, {-32768, 32767, 0}},
    {"reverse to the end", reverseEdit, 1, 11025, {1, 2, 3, 4, 5}, 2, 5, {1, 5, 4, 3, 2}},
    {"reverse one sample", reverseEdit, 1, 22050, {1, 2, 3}, 2, 2, {1, 2, 3}},
    {"reverse 16-bit whole", reverseEdit, 2, 11111, {-1, 258, -300, 4}, 1, 4, {4, -300, 258, -1}},
    {"invert 8-bit",
     invertEdit,
     1,
     11025,
     {0, 1, 127, 128, 129, 255},
     1,
     6,
     {255, 255, 129, 128, 127, 1}},
    {"invert 16-bit",
     invertEdit,
     2,
     44100,
     {-32768, -32767, -1, 0, 1, 32767},
     1,
     6,
     {32767, 32767, 1, 0, -1, -32767}},
    {"invert one sample", invertEdit, 2, 22050, {100, 200, 300}, 2, 2, {100, -200, 300}},
    {"fade in 16-bit",
     linearIn,
     2,
     44100,
     {1000, 1000, 1000, 1000, 9},
     1,
     4,
     {0, 250, 500, 750, 9}},
    {"fade in truncates toward 0",
     linearIn,
     2,
     11111,
     {-1001, -1001, -1001, -1001},
     1,
     4,
     {0, -250, -500, -750}},
    {"fade in 8-bit to the end", linearIn, 1, 11025, {228, 228, 28, 28}, 2, 4, {228, 128, 95, 62}},
    {"fade in one sample", linearIn, 1, 22050, {200, 200}, 2, 2, {200, 128}},
    {"fade out 8-bit", linearOut, 1, 11025, {228, 228, 228}, 1, 3, {194, 161, 128}},
    {"fade out 16-bit to the end",
     linearOut,
     2,
     44100,
     {7, -1001, -1001, -1001, -1001},
     2,
     5,
     {7, -750, -500, -250, 0}},
    {"fade out one sample", linearOut, 2, 11111, {-32768}, 1, 1, {0}},
    // n = 4: r = 1 + ln 1000 / 4 = 2.7269388..., r^4 = 55.2977..., gains (r^j - 1) / (r^4 - 1)
    // = 0, 0.031805, 0.118537, 0.355048.
    {"exp fade in 16-bit",
     expIn,
     2,
     44100,
     {1000, 1000, 1000, 1000, 9},
     1,
     4,
     {0, 31, 118, 355, 9}},
    {"exp fade in truncates toward 0",
     expIn,
     2,
     22050,
     {-1001, -1001, -1001, -1001},
     1,
     4,
     {0, -31, -118, -355}},
    // From the end: -100 x the gains of n = 4.
    {"exp fade in 8-bit to the end",
     expIn,
     1,
     22050,
     {28, 28, 28, 28, 28},
     2,
     5,
     {28, 128, 125, 117, 93}},
    // n = 3: gains 0, 0.065748, 0.282885 from the last sample back.
    {"exp fade out 8-bit", expOut, 1, 11025, {228, 228, 228}, 1, 3, {156, 134, 128}},
    // n = 5: gains 0, 0.018271, 0.061786, 0.165418, 0.412222 from the last sample back.
    {"exp fade out whole 16-bit",
     expOut,
     2,
     11111,
     {-32768, -32768, -32768, -32768, -32768},
     1,
     5,
     {-13507, -5420, -2024, -598, 0}},
    {"exp fade in one sample", expIn, 2, 11111, {5, -32768}, 2, 2, {5, 0}},
    {"exp fade out one sample", expOut, 1, 44100, {0}, 1, 1, {128}},
    // n = 4: t = j / 4, 3t^2 - 2t^3 = 0, 0.15625, 0.5, 0.84375.
    {"s fade in 16-bit", sIn, 2, 44100, {1000, 1000, 1000, 1000, 9}, 1, 4, {0, 156, 500, 843, 9}},
    {"s fade in truncates toward 0",
     sIn,
     2,
     11025,
     {-1001, -1001, -1001, -1001},
     1,
     4,
     {0, -156, -500, -844}},
    {"s fade in 8-bit to the end",
     sIn,
     1,
     22050,
     {28, 28, 28, 28, 28},
     2,
     5,
     {28, 128, 113, 78, 44}},
    // n = 3: 20/27 and 7/27 of 100.
    {"s fade out 8-bit", sOut, 1, 11025, {228, 228, 228}, 1, 3, {202, 153, 128}},
    // n = 5: 0.896, 0.648, 0.352, 0.104 of -32768.
    {"s fade out whole 16-bit",
     sOut,
     2,
     11111,
     {-32768, -32768, -32768, -32768, -32768},
     1,
     5,
     {-29360, -21233, -11534, -3407, 0}},
    {"s fade in one sample", sIn, 1, 22050, {200, 200}, 2, 2, {200, 128}},
    {"s fade out one sample", sOut, 2, 11111, {32767}, 1, 1, {0}},
    {"dc rounds the mean down", dcOffsetEdit, 2, 44100, {10, 20, 31}, 1, 3, {-10, 0, 11}},
    {"dc rounds half away from 0", dcOffsetEdit, 2, 22050, {9, 1, 2}, 2, 3, {9, -1, 0}},
    {"dc rounds half away from 0 below", dcOffsetEdit, 2, 11111, {-1, -2}, 1, 2, {1, 0}},
    {"dc clamps 16-bit", dcOffsetEdit, 2, 11025, {32767, -32768}, 1, 2, {32767, -32767}},
    {"dc 8-bit", dcOffsetEdit, 1, 11025, {130, 131, 50}, 1, 2, {127, 128, 50}},
    {"dc clamps 8-bit", dcOffsetEdit, 1, 22050, {255, 0}, 1, 2, {255, 1}},
    {"dc one sample", dcOffsetEdit, 1, 11111, {3, 200}, 2, 2, {3, 128}},
    {"delete keeps the rest", deleteEdit, 2, 11025, {1, 2, 3}, 2, 3, {1}},
};

// Runs each row once. The checks on a row are EXPECTs, so a wrong edit is reported under its row's
// name and the remaining rows still run.
TEST(RangeEdits, GiveTheHandWorkedSamples) {
  for (const RangeCase& c : RangeCases) {
    SCOPED_TRACE(c.name);
    const SoundSlot before = soundOf(c.before, c.align, c.rate);
    const SoundSlot after = c.edit(before, c.selStart, c.selEnd);
    expectConsistent(after);
    // No edit may change the rate. The rows use 11111 Hz besides the usual rates, so an edit that
    // put a fixed rate into its result would show.
    EXPECT_EQ(after.format().nSamplesPerSec, c.rate);
    EXPECT_THAT(samplesOf(after), ElementsAreArray(c.expected));
    // Read again after the edit: the const reference alone would not stop an edit from writing
    // into sample bytes that the two slots had in common.
    EXPECT_THAT(samplesOf(before), ElementsAreArray(c.before)) << "the current sound is unchanged";
  }
}

// The same rows serve again, now with selections that hold nothing, so expected is not used. Even
// trim and delete have to give back the samples of before, not an empty sound.
TEST(RangeEdits, ASelectionOfNoSampleLeavesTheSoundUnchanged) {
  for (const RangeCase& c : RangeCases) {
    SCOPED_TRACE(c.name);
    const SoundSlot before = soundOf(c.before, c.align, c.rate);
    // One more than the last valid position, as positions count from 1: for five samples this is
    // 6, and 6..6 covers none of them.
    const std::int32_t past = std::int32_t(c.before.size()) + 1;
    EXPECT_THAT(samplesOf(c.edit(before, past, past)), ElementsAreArray(c.before));
    // Here the end lies below the start. In the rows of a single sample, position 2 is past the
    // end as well.
    EXPECT_THAT(samplesOf(c.edit(before, 2, 1)), ElementsAreArray(c.before));
  }
}

// There is no selection end here: silence goes in front of selStart and replaces nothing.
struct InsertCase {
  std::string name;
  std::uint16_t align;
  std::uint32_t rate;
  std::int32_t selStart;
  int milliseconds;
  std::vector<int> expected;  // of the sound {1, 2, 3}
};

// The number added is milliseconds x rate / 1000, rounded. In "before the last sample" 2 ms at
// 2000 Hz are 4 samples, placed between 2 and 3. The silent value follows the width: 128 for 8
// bits, 0 for 16. Zero milliseconds add nothing and are no error.
TEST(InsertSilenceEdit, PutsTheRoundedNumberOfSilentSamplesBeforeTheSelection) {
  const InsertCase cases[] = {
      // 1 ms at 500 Hz is half a sample, rounded up.
      {"half a sample", 1, 500, 1, 1, {128, 1, 2, 3}},
      {"before the last sample", 2, 2000, 3, 2, {1, 2, 0, 0, 0, 0, 3}},
      {"at an odd rate", 1, 1111, 2, 3, {1, 128, 128, 128, 2, 3}},  // 3.333 samples
      {"none", 2, 44100, 2, 0, {1, 2, 3}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundSlot after =
        insertSilenceEdit(soundOf({1, 2, 3}, c.align, c.rate), c.selStart, c.milliseconds);
    expectConsistent(after);
    EXPECT_THAT(samplesOf(after), ElementsAreArray(c.expected));
  }
}

// The three rates tell the roundings apart: 220.5 must become 221, which truncation would miss,
// and 110.25 must become 110, which rounding up would miss.
TEST(InsertSilenceEdit, CountsSamplesAtTheThreeRates) {
  // 10 ms: 110.25, 220.5 and 441 samples.
  const std::pair<std::uint32_t, std::int32_t> rates[] = {{11025, 110}, {22050, 221}, {44100, 441}};
  for (const auto& [rate, added] : rates) {
    SCOPED_TRACE(rate);
    // The sound starts with a single sample, hence the 1 added to the expected count.
    EXPECT_EQ(insertSilenceEdit(soundOf({5}, 2, rate), 1, 10).sampleCount(), 1 + added);
  }
}

// An insertion that does not fit is shortened, not refused, unlike a paste, which gives no sound
// at all when the result would be too long.
TEST(InsertSilenceEdit, StopsAtTenSeconds) {
  // At 1000 Hz ten seconds are 10000 samples. This sound has 9997, so of the 1000 samples asked
  // for only 3 fit.
  const SoundSlot nearlyFull = soundOf(std::vector<int>(10 * 1000 - 3, 7), 1, 1000);
  const SoundSlot after = insertSilenceEdit(nearlyFull, 1, 1000);
  expectConsistent(after);
  // An ASSERT, because the lines below take the first four samples and need them to exist.
  ASSERT_EQ(after.sampleCount(), 10 * 1000);
  const std::vector<int> samples = samplesOf(after);
  // Three silent samples and then the first old one: the inserted silence is what gets cut. The
  // sound's own tail is not pushed out to make room for it.
  EXPECT_THAT(std::vector<int>(samples.begin(), samples.begin() + 4),
              ElementsAreArray({128, 128, 128, 7}));
  // With no room left the call still returns a sound, of the same length as before.
  EXPECT_EQ(insertSilenceEdit(after, 1, 1000).sampleCount(), 10 * 1000);
}

// The fade's quotient in double precision truncates as the exact one, over every step of a
// long selection and the extreme samples.
TEST(FadeEdit, MatchesExactIntegerArithmeticOverALongSelection) {
  // Ten seconds at 44100 Hz, the longest sound at that rate.
  const std::int32_t n = 441000;
  for (const int sample : {-32768, -32767, 32767, 12345}) {
    SCOPED_TRACE(sample);
    // The selection 1..n is the whole sound, so the index k below is also the step of the fade.
    // The gain is k / n: 0 at the first sample and (n - 1) / n at the last, never quite 1.
    const SoundSlot after = fadeInEdit(soundOf(std::vector<int>(std::size_t(n), sample), 2, 44100),
                                       1, n, FadeShape::Linear);
    const std::vector<int> got = samplesOf(after);
    for (std::int32_t k = 0; k < n; ++k) {
      // The product needs 64 bits: -32768 x 440999 is about -1.4 x 10^10, far outside the range of
      // a 32-bit integer.
      const std::int64_t exact = std::int64_t(sample) * k / n;  // C++ truncates toward 0
      if (got[std::size_t(k)] != exact) {
        ADD_FAILURE() << "step " << k << ": " << got[std::size_t(k)] << " != " << exact;
        // The first difference is enough. Without the break, one faulty formula could report
        // hundreds of thousands of failures for a single sample value.
        break;
      }
    }
  }
}

// Over a long selection the shapes follow their formulas in exact arithmetic to within the
// last step of truncation: exponential (e^(Kt) - 1) / (e^K - 1) with K = n ln(1 + ln 1000 / n),
// which the products of the ratio make, and smoothstep. No gain passes 1, and fade out is
// fade in read backwards.
TEST(FadeEdit, ShapesFollowTheirFormulasOverALongSelection) {
  const std::int32_t n = 441000;
  // The sample of largest magnitude shows the gain most finely: one step of the result is a gain
  // of 1 / 32768.
  const SoundSlot full = soundOf(std::vector<int>(std::size_t(n), -32768), 2, 44100);
  // The ratio is r = 1 + ln 1000 / n, so r^n = e^K and r^j = e^(K j / n). K comes to about
  // 6.90770, slightly below ln 1000 = 6.90776. log1p keeps the digits that adding 1 to the tiny
  // quotient, about 1.6 x 10^-5, would lose.
  const long double k = n * std::log1p(6.907755278982137L / n);
  // The gains are lambdas without captures, which convert to function pointers. Both shapes share
  // one signature, so the s-curve takes k and ignores it. expm1 in the exponential gain avoids
  // subtracting two nearly equal numbers when t is close to 0.
  const struct {
    FadeShape shape;
    long double (*gain)(long double t, long double k);
  } shapes[] = {
      {FadeShape::Exponential,
       [](long double t, long double k) { return std::expm1(k * t) / std::expm1(k); }},
      {FadeShape::SCurve, [](long double t, long double) { return t * t * (3 - 2 * t); }},
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(int(s.shape));
    const std::vector<int> in = samplesOf(fadeInEdit(full, 1, n, s.shape));
    const std::vector<int> out = samplesOf(fadeOutEdit(full, 1, n, s.shape));
    for (std::int32_t j = 0; j < n; ++j) {
      // The division is done in long double. Between integers j / n would be 0 at every step.
      const long double ideal = -32768 * s.gain((long double)j / n, k);
      const int got = in[std::size_t(j)];
      // The middle check catches a gain that reached 1. At the last step the s-curve is about 1 -
      // 3 / n^2, some 1.5 x 10^-11 below 1, so the product must still truncate to -32767. In
      // single precision that gain would round to 1 and give -32768. The last check pairs sample j
      // of the fade in with sample n - 1 - j of the fade out, and these must be equal, not merely
      // close.
      if (std::abs(got - ideal) > 1 || got < -32767 || out[std::size_t(n - 1 - j)] != got) {
        ADD_FAILURE() << "sample " << j << ": " << got << " for " << double(ideal);
        break;
      }
    }
  }
}

// The numbers are small and positive, so the same rows are valid both as 8-bit bytes and as signed
// 16-bit samples.
struct PasteCase {
  std::string name;
  std::int32_t selStart, selEnd;
  std::vector<int> expected;  // {1, 2, 3, 4} with {7, 8} pasted
};

// A selection of one sample marks where the audio goes; a longer one is replaced.
TEST(PasteEdit, InsertsAtOneSampleAndReplacesALongerSelection) {
  // With one sample selected, the audio goes in front of it and that sample stays: at 4..4 the
  // result ends in 7, 8, 4. A longer selection disappears: at 2..3 the samples 2 and 3 give way to
  // 7, 8. Replacing 1..4 leaves the pasted audio alone.
  const PasteCase cases[] = {
      {"at the first sample", 1, 1, {7, 8, 1, 2, 3, 4}},
      {"at the last sample", 4, 4, {1, 2, 3, 7, 8, 4}},
      {"over two samples", 2, 3, {1, 7, 8, 4}},
      {"over the whole sound", 1, 4, {7, 8}},
      {"over the last two", 3, 4, {1, 2, 7, 8}},
  };
  for (const std::uint16_t align : {std::uint16_t(1), std::uint16_t(2)}) {
    for (const PasteCase& c : cases) {
      SCOPED_TRACE(c.name + (align == 1 ? " 8-bit" : " 16-bit"));
      const std::optional<SoundSlot> after = pasteEdit(
          soundOf({1, 2, 3, 4}, align, 22050), c.selStart, c.selEnd, soundOf({7, 8}, align, 22050));
      // pasteEdit returns an optional that is empty when the paste is refused, so the test must
      // stop here before it is dereferenced.
      ASSERT_TRUE(after);
      expectConsistent(*after);
      EXPECT_THAT(samplesOf(*after), ElementsAreArray(c.expected));
    }
  }
}

// Audio of another rate and width comes in as the mixing converts it, with its samples
// times the rates' ratio, rounded, halves up.
TEST(PasteEdit, ConvertsAsTheMixingDoes) {
  // Selecting 2..2 below puts the converted audio between the 5 and the 6, which then mark its two
  // ends.
  const SoundSlot current = soundOf({5, 6}, 2, 44100);
  // 3 samples at 11025 Hz are 12 at 44100; 3 at 8000 are 16.5, so 17.
  for (const auto& [rate, added] : {std::pair<std::uint32_t, int>{11025, 12}, {8000, 17}}) {
    SCOPED_TRACE(rate);
    const SoundSlot pasted = soundOf({0, 200, 255}, 1, rate);
    const std::optional<SoundSlot> after = pasteEdit(current, 2, 2, pasted);
    ASSERT_TRUE(after);
    expectConsistent(*after);
    const std::vector<int> samples = samplesOf(*after);
    // Guards the loop below, which indexes up to position added. At 11025 Hz the size is 2 + 3 x
    // 44100 / 11025 = 14.
    ASSERT_EQ(samples.size(), std::size_t(2 + added));
    EXPECT_EQ(samples.front(), 5);
    EXPECT_EQ(samples.back(), 6);
    for (int i = 0; i < added; ++i) {
      // The index i counts samples at the rate of the current sound, not of the pasted one. The 3
      // is the length of the pasted audio, which convertSample needs to know where its source
      // ends.
      EXPECT_EQ(samples[std::size_t(1 + i)],
                convertSample(pasted.format(), pasted.data(), 3, current.format(), i));
    }
  }
}

// Audio of the same rate and width is copied as it is: the conversion gives every sample value
// unchanged.
TEST(PasteEdit, KeepsEverySampleValueOfTheSameFormat) {
  for (const std::uint16_t align : {std::uint16_t(1), std::uint16_t(2)}) {
    SCOPED_TRACE(align);
    // 256 and 65536 are the numbers of values that 8 and 16 bits can hold. At 11111 Hz even the
    // longer run lasts about 5.9 seconds, so the ten-second limit does not refuse it.
    const std::vector<int> values = align == 1 ? ramp(256, 0, 1) : ramp(65536, -32768, 1);
    // The single 9 is pasted in front of, so it ends up last. The pasted samples therefore start
    // at index 0 and line up with values, and the total is one more.
    const SoundSlot current = soundOf({9}, align, 11111);
    const SoundSlot pasted = soundOf(values, align, 11111);
    const std::optional<SoundSlot> after = pasteEdit(current, 1, 1, pasted);
    ASSERT_TRUE(after);
    const std::vector<int> samples = samplesOf(*after);
    ASSERT_EQ(samples.size(), values.size() + 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Both halves are needed: the conversion must give back the value, and so must the paste.
      // Together they prove that copying the bytes and converting them cannot be told apart for
      // one format.
      const int converted =
          convertSample(pasted.format(), pasted.data(), std::int32_t(values.size()),
                        current.format(), std::int32_t(i));
      ASSERT_EQ(converted, values[i]) << "the conversion keeps the sample";
      ASSERT_EQ(samples[i], values[i]);
    }
  }
}

// The limit applies to the length after the selection has been taken out, so whether a paste fits
// depends on how much it replaces.
TEST(PasteEdit, IsRefusedWhenTheSoundWouldPassTenSeconds) {
  const SoundSlot nearlyFull = soundOf(std::vector<int>(10 * 1000 - 2, 7), 1, 1000);
  const SoundSlot three = soundOf({1, 2, 3}, 1, 1000);
  // 9998 + 3 = 10001 samples, one too many. The result is empty and not a shortened paste.
  EXPECT_FALSE(pasteEdit(nearlyFull, 5, 5, three));
  // Two samples fill it exactly, and so do three over two selected ones.
  const std::optional<SoundSlot> filled = pasteEdit(nearlyFull, 5, 5, soundOf({1, 2}, 1, 1000));
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->sampleCount(), 10 * 1000);
  // The sound is full, and replacing two samples with three makes 10000 - 2 + 3 = 10001, so this
  // is refused too.
  EXPECT_FALSE(pasteEdit(*filled, 5, 6, three));
  const std::optional<SoundSlot> replaced = pasteEdit(nearlyFull, 5, 6, three);
  ASSERT_TRUE(replaced);
  // 9998 - 2 + 3 = 9999: the same three samples that were refused at 5..5 fit once two old ones
  // make way.
  EXPECT_EQ(replaced->sampleCount(), 10 * 1000 - 1);
}

}  // namespace
}  // namespace marivel
