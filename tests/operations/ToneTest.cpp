// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "EditSounds.h"
#include "operations/Tone.h"

namespace marivel {
namespace {

// The samples around silence: 8-bit bytes less 128, 16-bit as they are.
std::vector<int> centred(const SoundSlot& sound) {
  // crossingHz looks for changes of sign, which raw 8-bit bytes, all 0 or above, could not show.
  std::vector<int> samples = samplesOf(sound);
  if (sound.format().nBlockAlign == 1)
    for (int& s : samples) s -= 128;
  return samples;
}

// The frequency of samples from..to (exclusive) by their rising zero crossings: the
// crossings found between samples by straight lines, their count less one over the seconds
// from the first to the last. 0 when fewer than two.
double crossingHz(const std::vector<int>& s, std::size_t from, std::size_t to, double rate) {
  // Positions in samples, with fractions. From -3 to 1 the line crosses zero at -3 / (-3 - 1) =
  // 0.75 of the way. The first sample of a pair is below 0 and the second is not, so the divisor
  // is never 0, and a sample of exactly 0 counts once.
  std::vector<double> at;
  // Starts at 1 at the earliest, because each step also reads the sample before. The caller must
  // keep to within the size of s.
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) at.push_back(double(i - 1) + s[i - 1] / double(s[i - 1] - s[i]));
  if (at.size() < 2) return 0;
  // Crossings at 10, 20 and 30 enclose two cycles, so at 1000 samples a second this gives 2 x 1000
  // / 20 = 100 Hz. Two rising crossings are never at the same place, as the wave must fall below 0
  // in between, so the divisor is positive.
  return double(at.size() - 1) * rate / (at.back() - at.front());
}

ToneRequest tone(ToneWave wave, double startHz, double endHz, int ms, std::uint32_t rate, int bits,
                 ToneGlide glide = ToneGlide::Linear) {
  // Attack and decay keep the defaults of ToneRequest. Tests that depend on the envelope set both
  // themselves.
  ToneRequest r;
  r.wave = wave;
  r.startHz = startHz;
  r.endHz = endHz;
  r.glide = glide;
  r.milliseconds = ms;
  r.rate = rate;
  r.bits = bits;
  return r;
}

TEST(Tone, AConstantToneHasTheTypedFrequencyByItsZeroCrossings) {
  // The frequencies stay below half of each rate, since faster cycles could not be counted by
  // crossings. Some come close: 5000 Hz at 11025 has only about 2.2 samples to a cycle.
  const ToneRequest cases[] = {
      tone(ToneWave::Sine, 440, 440, 500, 44100, 16),
      tone(ToneWave::Sine, 5000, 5000, 300, 11025, 8),
      tone(ToneWave::Square, 1000, 1000, 250, 11025, 8),
      tone(ToneWave::Square, 261.63, 261.63, 1000, 44100, 16),
      tone(ToneWave::Saw, 3000, 3000, 200, 22050, 16),
      tone(ToneWave::Saw, 97.5, 97.5, 800, 11025, 8),
      tone(ToneWave::Triangle, 55, 55, 2000, 44100, 8),
      tone(ToneWave::Triangle, 7777, 7777, 100, 22050, 16),
  };
  for (const ToneRequest& r : cases) {
    SCOPED_TRACE(std::string(toneWaveName(r.wave)) + " " + std::to_string(r.startHz) + " Hz at " +
                 std::to_string(r.rate) + ", " + std::to_string(r.bits) + " bits");
    ASSERT_EQ(checkTone(r), ToneProblem::None);
    const std::vector<int> s = centred(makeTone(r));
    // Measured over the whole sound, so that rounding of single samples averages out. The
    // tolerance is half a percent, 2.2 Hz at 440.
    EXPECT_NEAR(crossingHz(s, 0, s.size(), r.rate), r.startHz, 0.005 * r.startHz);
  }
}

TEST(Tone, AGlideStartsAndEndsAtTheTypedFrequencies) {
  const ToneRequest cases[] = {
      tone(ToneWave::Sine, 1000, 2000, 2000, 44100, 16, ToneGlide::Linear),
      tone(ToneWave::Square, 2000, 500, 3000, 22050, 8, ToneGlide::Exponential),
      tone(ToneWave::Triangle, 300, 1200, 4000, 44100, 16, ToneGlide::Exponential),
      tone(ToneWave::Saw, 3000, 1500, 3000, 11025, 16, ToneGlide::Linear),
  };
  for (const ToneRequest& r : cases) {
    SCOPED_TRACE(std::string(toneWaveName(r.wave)) + " " + std::string(toneGlideName(r.glide)));
    const std::vector<int> s = centred(makeTone(r));
    // A short window, because the frequency moves while it is measured. From 1000 to 2000 Hz in 2
    // seconds it climbs 10 Hz in 20 ms, well within the 3 percent allowed. At 300 Hz the window
    // still holds about six cycles, enough crossings to measure.
    const std::size_t window = std::size_t(r.rate) / 50;  // 20 ms
    EXPECT_NEAR(crossingHz(s, 0, window, r.rate), r.startHz, 0.03 * r.startHz);
    EXPECT_NEAR(crossingHz(s, s.size() - window, s.size(), r.rate), r.endHz, 0.03 * r.endHz);
    // Half-way, a linear glide is at the mean, an exponential one at the geometric mean.
    const double middle =
        r.glide == ToneGlide::Linear ? (r.startHz + r.endHz) / 2 : std::sqrt(r.startHz * r.endHz);
    // The tolerance is narrow enough to tell the glides apart: from 2000 to 500 Hz the geometric
    // mean is 1000, while the plain mean would be 1250.
    EXPECT_NEAR(crossingHz(s, s.size() / 2 - window / 2, s.size() / 2 + window / 2, r.rate), middle,
                0.03 * middle);
  }
}

TEST(Tone, TheLengthIsTheMillisecondsAtTheRateRoundedHalvesUp) {
  struct Case {
    int ms;
    std::uint32_t rate;
    int bits;
    std::int32_t samples;
  };
  // 11.025, 220.5, 22.05, 7342.65, 441000 and 220.5 x 2 samples.
  for (const Case c :
       {Case{1, 11025, 8, 11}, Case{20, 11025, 16, 221}, Case{1, 22050, 8, 22},
        Case{333, 22050, 16, 7343}, Case{10000, 44100, 16, 441000}, Case{10, 22050, 8, 221}}) {
    SCOPED_TRACE(std::to_string(c.ms) + " ms at " + std::to_string(c.rate));
    const SoundSlot sound = makeTone(tone(ToneWave::Sine, 100, 100, c.ms, c.rate, c.bits));
    expectConsistent(sound);
    EXPECT_EQ(sound.sampleCount(), c.samples);
    // The whole format is compared, including the derived fields: 16 bits at 11025 must give 22050
    // bytes a second and a block align of 2.
    EXPECT_EQ(sound.format(), (WaveFormat{1, 1, c.rate, c.rate * (c.bits / 8),
                                          std::uint16_t(c.bits / 8), std::uint16_t(c.bits), 0}));
  }
}

TEST(Tone, EveryWaveStaysAtMinusOneDecibelAndTheSameRequestGivesTheSameBytes) {
  for (const ToneWave wave :
       {ToneWave::Sine, ToneWave::Square, ToneWave::Saw, ToneWave::Triangle, ToneWave::Noise}) {
    for (const int bits : {8, 16}) {
      SCOPED_TRACE(std::string(toneWaveName(wave)) + " " + std::to_string(bits));
      // The glide runs up to 11025 Hz, half the rate, so the height is checked from slow cycles to
      // the fastest ones allowed.
      ToneRequest r = tone(wave, 20, 11025, 1000, 22050, bits, ToneGlide::Exponential);
      r.attackMilliseconds = r.decayMilliseconds = 0;
      const SoundSlot sound = makeTone(r);
      const std::vector<int> s = centred(sound);
      // -1 dBFS of 127 and of 32767.
      const int peak = bits == 8 ? 113 : 29204;
      // The peak is the full scale times 10^(-1/20) = 0.89125: 127 gives 113.19 and 32767 gives
      // 29203.6, rounded to 113 and 29204.
      const auto [low, high] = std::minmax_element(s.begin(), s.end());
      EXPECT_GE(*low, -peak);
      EXPECT_LE(*high, peak);
      // The limits above would also pass a silent sound. This asks for one sample near the peak on
      // either side: at least 111 for 8 bits and 28911 for 16.
      EXPECT_GE(std::max(-*low, *high), peak * 99 / 100) << "the whole height is used";
      // Dereferencing compares the contents of the two sounds. For noise this means its random
      // values must be the same on every call.
      EXPECT_EQ(*makeTone(r).bytes(), *sound.bytes());
    }
  }
}

TEST(Tone, NoiseIsNewAtEachHalfCycleAndTheFrequencyColoursIt) {
  ToneRequest r = tone(ToneWave::Noise, 100, 100, 1000, 11025, 16);
  // A ramp would scale a held value differently at each sample, and the count below would take
  // those steps for new values.
  r.attackMilliseconds = r.decayMilliseconds = 0;
  const std::vector<int> slow = centred(makeTone(r));
  // 100 Hz: a value is held for 11025 / 200 = 55.125 samples, so 200 or 201 changes.
  int changes = 0;
  for (std::size_t i = 1; i < slow.size(); ++i) changes += slow[i] != slow[i - 1];
  // Leaves some room for neighbouring values that happen to be equal and so show no change. A new
  // value only at each full cycle would give about 100 and fail.
  EXPECT_GE(changes, 195);
  EXPECT_LE(changes, 201);
  r.startHz = r.endHz = 5512.5;  // half the rate: a new value every sample
  const std::vector<int> white = centred(makeTone(r));
  changes = 0;
  for (std::size_t i = 1; i < white.size(); ++i) changes += white[i] != white[i - 1];
  // Of 11025 samples more than 10914 must differ from the one before.
  EXPECT_GT(changes, int(white.size()) * 99 / 100);
}

TEST(Tone, AttackAndDecayAreLinearRampsFromAndToSilence) {
  // A square wave is +-1, so the ramp shows whole: 10 ms at 11025 is 110 samples.
  ToneRequest r = tone(ToneWave::Square, 50, 50, 100, 11025, 8);
  r.attackMilliseconds = 10;
  r.decayMilliseconds = 20;
  // The square wave alternates in sign, so the checks below compare magnitudes.
  const std::vector<int> s = centred(makeTone(r));
  // 100 ms are 1102.5 samples, rounded up. The ramps take 110 and 221 of them and do not meet.
  ASSERT_EQ(s.size(), 1103u);
  // Sample i has i / 110 of the peak, so the first is silent. At i = 55 the value is exactly 56.5,
  // which nearbyint in its default mode rounds to the even 56.
  for (int i = 0; i < 110; ++i)
    ASSERT_EQ(std::abs(s[std::size_t(i)]), int(std::nearbyint(113.0 * i / 110))) << i;
  EXPECT_EQ(std::abs(s[110]), 113);
  // 20 ms is 221 samples (220.5 rounded up); the last is silence.
  for (int k = 0; k < 221; ++k)
    ASSERT_EQ(std::abs(s[s.size() - 1 - std::size_t(k)]), int(std::nearbyint(113.0 * k / 221)))
        << k;
  // The decay is counted back from the last sample, so this is the last one at full height before
  // it begins.
  EXPECT_EQ(std::abs(s[s.size() - 222]), 113);
}

TEST(Tone, ValuesOutOfTheirBoundsAreRefused) {
  const ToneRequest good = tone(ToneWave::Sine, 440, 880, 100, 22050, 8);
  ASSERT_EQ(checkTone(good), ToneProblem::None);
  struct Case {
    // Changes a single field of a valid request, so the problem reported can only come from that
    // field.
    void (*spoil)(ToneRequest&);
    ToneProblem problem;
  };
  // Several bounds depend on other fields: with a rate of 22050 the frequencies end at 11025, and
  // with a length of 100 ms the attack and the decay each end at 100. NaN is a case of its own
  // because it compares false with everything, so a test for "too low or too high" would let it
  // through.
  const Case cases[] = {
      {[](ToneRequest& r) { r.rate = 48000; }, ToneProblem::Rate},
      {[](ToneRequest& r) { r.bits = 24; }, ToneProblem::Bits},
      {[](ToneRequest& r) { r.milliseconds = 0; }, ToneProblem::Length},
      {[](ToneRequest& r) { r.milliseconds = 10001; }, ToneProblem::Length},
      {[](ToneRequest& r) { r.startHz = 0.99; }, ToneProblem::StartHz},
      {[](ToneRequest& r) { r.startHz = 11025.01; }, ToneProblem::StartHz},
      {[](ToneRequest& r) { r.startHz = std::nan(""); }, ToneProblem::StartHz},
      {[](ToneRequest& r) { r.endHz = 11026; }, ToneProblem::EndHz},
      {[](ToneRequest& r) { r.endHz = -HUGE_VAL; }, ToneProblem::EndHz},
      {[](ToneRequest& r) { r.attackMilliseconds = -1; }, ToneProblem::Attack},
      {[](ToneRequest& r) { r.attackMilliseconds = 101; }, ToneProblem::Attack},
      {[](ToneRequest& r) { r.decayMilliseconds = 101; }, ToneProblem::Decay},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that no earlier change is carried along.
    ToneRequest r = good;
    c.spoil(r);
    EXPECT_EQ(checkTone(r), c.problem) << int(c.problem);
  }
  // The bounds themselves are taken.
  ToneRequest edge = tone(ToneWave::Noise, 1, 11025, 10000, 22050, 16);
  // Attack and decay may each be as long as the whole sound, even though together they are then
  // twice its length.
  edge.attackMilliseconds = edge.decayMilliseconds = 10000;
  EXPECT_EQ(checkTone(edge), ToneProblem::None);
  edge.milliseconds = 1;
  // These have to come down with the length, since neither may be longer than the sound.
  edge.attackMilliseconds = edge.decayMilliseconds = 1;
  EXPECT_EQ(checkTone(edge), ToneProblem::None);
  // The shortest tone still has samples: 22.05, rounded to 22.
  EXPECT_EQ(makeTone(edge).sampleCount(), 22);
}

TEST(Tone, NamesOfWavesAndGlidesReadBack) {
  for (const ToneWave wave :
       {ToneWave::Sine, ToneWave::Square, ToneWave::Saw, ToneWave::Triangle, ToneWave::Noise})
    EXPECT_EQ(toneWaveNamed(toneWaveName(wave)), wave);
  // The round trip above would also hold if two waves had swapped names, so some of the texts are
  // fixed here.
  EXPECT_EQ(toneWaveName(ToneWave::Saw), "saw");
  EXPECT_EQ(toneGlideNamed("exp"), ToneGlide::Exponential);
  EXPECT_EQ(toneGlideNamed("linear"), ToneGlide::Linear);
  // A longer word that begins with a known name is not accepted for it.
  EXPECT_FALSE(toneWaveNamed("sawtooth"));
  EXPECT_FALSE(toneGlideNamed(""));
}

}  // namespace
}  // namespace marivel
