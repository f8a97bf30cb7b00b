// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/qt/Player.h"
#include "support/TempDir.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// Plays files through Player on a running sound server and records what the default sink puts out,
// so that the sound itself is checked and not just the return value. The order matters: the server
// must answer and the recorder must already deliver samples before play is called, or the start of
// the sound is lost. The recording is then judged by its levels and sign changes, not sample by
// sample.
bool soundServerAnswers() { return std::system("pactl info >/dev/null 2>&1") == 0; }

// Records what the default sink plays, as 16-bit mono at 44100 per second.
class MonitorRecording {
 public:
  MonitorRecording() {
    process_.start("parec", {"-d", "@DEFAULT_MONITOR@", "--format=s16le", "--rate=44100",
                             "--channels=1", "--raw", "--latency-msec=20"});
    // A constructor can't report failure to the test, so the result is kept for started().
    started_ = process_.waitForStarted(5000);
  }
  bool started() const { return started_; }
  // Waits until the recorder delivers sound, so that nothing played later is missed.
  bool waitUntilRecording() {
    // Polls for at most 100 x 50 ms = 5 s. The bytes are only counted, not read, so they stay in
    // the buffer for stop().
    for (int i = 0; i < 100 && process_.bytesAvailable() == 0; ++i) QTest::qWait(50);
    return process_.bytesAvailable() > 0;
  }
  std::vector<std::int16_t> stop() {
    process_.terminate();
    process_.waitForFinished(5000);
    const QByteArray raw = process_.readAllStandardOutput();
    // Two bytes make a sample; the division drops an odd last byte, and the copy takes just that
    // many whole samples.
    std::vector<std::int16_t> samples(std::size_t(raw.size()) / 2);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 2);
    return samples;
  }

 private:
  QProcess process_;
  bool started_ = false;
};

TEST(PlaybackTest, PlayingASquareWaveOutputsItOnTheSoundServer) {
  ASSERT_TRUE(soundServerAnswers()) << "scripts/test starts a sound server with a null sink";
  TempDir dir;
  // 441 Hz: 50 samples high, 50 low, at 44100 per second, for one second.
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 44100; ++i) {
    const std::int16_t v = (i / 50) % 2 == 0 ? 12000 : -12000;
    bytes.push_back(std::uint8_t(v));
    // Low byte first, as WAVE files need: 12000 is 0x2EE0, stored as E0 2E, and -12000 is 0xD120,
    // stored as 20 D1.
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
  // One second of sound and half a second for the delay on its way to the recorder.
  QTest::qWait(1500);
  const std::vector<std::int16_t> heard = recording.stop();

  // The recording holds the square wave: levels near ±12000 that flip 882 times a second.
  std::size_t high = 0, low = 0, flips = 0;
  int last = 0;
  for (std::int16_t s : heard) {
    // Levels within ±6000 have no sign and leave last alone, so silence and the steps of an edge
    // add no flips.
    const int sign = s > 6000 ? 1 : s < -6000 ? -1 : 0;
    if (s > 10000 && s < 14000) ++high;
    if (s < -10000 && s > -14000) ++low;
    if (sign != 0 && last != 0 && sign != last) ++flips;
    if (sign != 0) last = sign;
  }
  // The wave has 22050 samples on each side; the lower bound leaves room for edges and changes on
  // the way. 44100 / 50 = 882 half periods give about as many flips.
  EXPECT_GT(high, 15000u);
  EXPECT_GT(low, 15000u);
  EXPECT_NEAR(double(flips), 882.0, 60.0);
}

TEST(PlaybackTest, AFileThatIsNoSoundIsRefused) {
  TempDir dir;
  const std::string path = dir.file("not.wav");
  writeFile(path, {'n', 'o', 'p', 'e'});
  Player player;
  // Four bytes of text and a file that doesn't exist: play must return false for both.
  EXPECT_FALSE(player.play(path));
  EXPECT_FALSE(player.play(dir.file("missing.wav")));
}

}  // namespace
}  // namespace marivel::testing
