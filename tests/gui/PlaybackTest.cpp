// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SoundServerList.h"
#include "gui/Player.h"
#include "support/Servers.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// Records the front left channel of what the default sink plays, as 16-bit samples at 44100
// per second. Both PulseAudio and PipeWire play a mono stream at its own level on each
// channel of a stereo sink; a mono recording would mix the channels down, which they do
// differently (the mean, or the sum at -3 dB).
class MonitorRecording {
 public:
  MonitorRecording() {
    process_.start("parec",
                   {"-d", "@DEFAULT_MONITOR@", "--format=s16le", "--rate=44100", "--channels=2",
                    "--channel-map=front-left,front-right", "--raw", "--latency-msec=20"});
    started_ = process_.waitForStarted(5000);
  }
  bool started() const { return started_; }
  // Waits until the recorder delivers sound, so that nothing played later is missed.
  bool waitUntilRecording() {
    for (int i = 0; i < 100 && process_.bytesAvailable() == 0; ++i) QTest::qWait(50);
    return process_.bytesAvailable() > 0;
  }
  std::vector<std::int16_t> stop() {
    process_.terminate();
    process_.waitForFinished(5000);
    const QByteArray raw = process_.readAllStandardOutput();
    std::vector<std::int16_t> left(std::size_t(raw.size()) / 4);
    for (std::size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], raw.constData() + 4 * i, 2);
    return left;
  }

 private:
  QProcess process_;
  bool started_ = false;
};

TEST(PlaybackTest, PlayingASquareWaveOutputsItOnTheSoundServer) {
  MARIVEL_NEEDS_SERVER(missingSoundServer());
  TempDir dir;
  // 441 Hz: 50 samples high, 50 low, at 44100 per second, for one second.
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 44100; ++i) {
    const std::int16_t v = (i / 50) % 2 == 0 ? 12000 : -12000;
    bytes.push_back(std::uint8_t(v));
    bytes.push_back(std::uint8_t(std::uint16_t(v) >> 8));
  }
  const WaveFormat format{1, 1, 44100, 88200, 2, 16, 0};
  const std::string path = dir.file("square.wav");
  ASSERT_TRUE(writeWaveFile(path, format, bytes.data(), std::uint32_t(bytes.size())).ok);

  MonitorRecording recording;
  ASSERT_TRUE(recording.started()) << "parec";
  ASSERT_TRUE(recording.waitUntilRecording());
  Player player;
  ASSERT_TRUE(player.play(path));
  QTest::qWait(1500);
  const std::vector<std::int16_t> heard = recording.stop();

  // The recording holds the square wave: levels near ±12000 that flip 882 times a second.
  std::size_t high = 0, low = 0, flips = 0;
  int last = 0;
  for (std::int16_t s : heard) {
    const int sign = s > 6000 ? 1 : s < -6000 ? -1 : 0;
    if (s > 10000 && s < 14000) ++high;
    if (s < -10000 && s > -14000) ++low;
    if (sign != 0 && last != 0 && sign != last) ++flips;
    if (sign != 0) last = sign;
  }
  EXPECT_GT(high, 15000u);
  EXPECT_GT(low, 15000u);
  EXPECT_NEAR(double(flips), 882.0, 60.0);
}

// The streams this process has open on the sound server, by their sample format
// ("s16le 1ch 8000Hz").
std::vector<std::string> streamsOfThisProcess() {
  std::vector<std::string> formats;
  for (const ServerEntry& stream : entriesOfThisProcess("sink-inputs"))
    formats.push_back(sampleFormatOf(stream));
  return formats;
}

// Waits up to ms for the streams of this process to become want.
std::vector<std::string> waitForStreams(const std::vector<std::string>& want, int ms) {
  std::vector<std::string> streams = streamsOfThisProcess();
  for (int waited = 0; streams != want && waited < ms; waited += 100) {
    QTest::qWait(100);
    streams = streamsOfThisProcess();
  }
  return streams;
}

// Every rate the reader accepts plays (a rate the device cannot take, or that Qt's sink
// cannot handle, converted to the device's own) or, where nothing of the sound is left at
// any rate a device takes, is refused for the beep; none crashes. Once the sound has ended
// its stream on the sound server is closed.
struct RateCase {
  std::uint32_t rate;
  std::int32_t samples;
  bool plays;
  bool converted;  // played at the device's rate, as floats
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.rate << " per second"; }

class PlaybackRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(PlaybackRates, PlayOrBeepAndCloseTheStreamAfterwards) {
  MARIVEL_NEEDS_SERVER(missingSoundServer());
  const RateCase& c = GetParam();
  TempDir dir;
  // A steady level, then silence: something that survives any conversion.
  std::vector<std::uint8_t> bytes;
  for (std::int32_t i = 0; i < c.samples; ++i) {
    const std::int16_t v = i < c.samples / 2 ? 8000 : 0;
    bytes.push_back(std::uint8_t(v));
    bytes.push_back(std::uint8_t(std::uint16_t(v) >> 8));
  }
  const WaveFormat format{1, 1, c.rate, c.rate * 2u, 2, 16, 0};
  const std::string path = dir.file("rate.wav");
  ASSERT_TRUE(writeWaveFile(path, format, bytes.data(), std::uint32_t(bytes.size())).ok);
  ASSERT_EQ(waitForStreams({}, 3000), std::vector<std::string>{}) << "an earlier stream";

  Player player;
  ASSERT_EQ(player.play(path), c.plays);
  if (!c.plays) return;
  const std::vector<std::string> streams = streamsOfThisProcess();
  ASSERT_EQ(streams.size(), 1u);
  if (c.converted) {
    EXPECT_EQ(streams[0].rfind("float32le 1ch ", 0), 0u) << streams[0];
  } else {
    EXPECT_EQ(streams[0], "s16le 1ch " + std::to_string(c.rate) + "Hz");
  }
  const int soundMs = int(1000.0 * c.samples / c.rate);
  EXPECT_EQ(waitForStreams({}, soundMs + 5000), std::vector<std::string>{})
      << "the stream stays open after the sound ended";
  EXPECT_FALSE(player.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Rates, PlaybackRates,
                         ::testing::Values(RateCase{1, 1, true, true}, RateCase{49, 10, true, true},
                                           RateCase{50, 10, true, true},
                                           RateCase{8000, 1600, true, false},
                                           RateCase{96000, 19200, true, false},
                                           RateCase{4294967295u, 1000, false, false}),
                         [](const auto& info) { return std::to_string(info.param.rate); });

// A file whose directory's name is no UTF-8 is still found and played.
TEST(PlaybackTest, AFileInADirectoryWhoseNameIsNoUtf8Plays) {
  MARIVEL_NEEDS_SERVER(missingSoundServer());
  TempDir dir;
  const std::string odd = dir.file("\xff\xfe\x80");
  ASSERT_EQ(::mkdir(odd.c_str(), 0700), 0);
  const std::vector<std::uint8_t> silence(4000, 128);
  const std::string path = odd + "/tmp.wav";
  ASSERT_TRUE(writeWaveFile(path, NewSoundFormat, silence.data(), 4000).ok);
  Player player;
  EXPECT_TRUE(player.play(path));
}

// Programs that end right after a PLAY end cleanly, many at once on one sound server: Qt
// Multimedia's own teardown at exit used to crash about one in a hundred of them so.
TEST(PlaybackTest, ProgramsEndCleanlyRightAfterAPlay) {
  MARIVEL_NEEDS_SERVER(missingSoundServer());
  constexpr int Runs = 360, AtOnce = 6;
  int crashed = 0, failed = 0;
  for (int run = 0; run < Runs; run += AtOnce) {
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < AtOnce; ++i) {
      programs.push_back(std::make_unique<QProcess>());
      // This program, with the test above alone: it plays and ends at once.
      programs.back()->start(
          QCoreApplication::applicationFilePath(),
          {"--gtest_filter=PlaybackTest.AFileInADirectoryWhoseNameIsNoUtf8Plays"});
    }
    for (const auto& program : programs) {
      ASSERT_TRUE(program->waitForFinished(30000));
      if (program->exitStatus() == QProcess::CrashExit)
        ++crashed;
      else if (program->exitCode() != 0)
        ++failed;
    }
  }
  EXPECT_EQ(crashed, 0) << "of " << Runs;
  EXPECT_EQ(failed, 0) << "of " << Runs;
}

TEST(PlaybackTest, AFileThatIsNoSoundIsRefused) {
  TempDir dir;
  const std::string path = dir.file("not.wav");
  writeFile(path, {'n', 'o', 'p', 'e'});
  Player player;
  EXPECT_FALSE(player.play(path));
  EXPECT_FALSE(player.play(dir.file("missing.wav")));
}

}  // namespace
}  // namespace marivel::testing
