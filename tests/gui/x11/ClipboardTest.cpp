// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <memory>

#include "X11WindowFixture.h"
#include "gui/MainWindow.h"
#include "support/TempDir.h"
#include "wavefile/ReadOnlyFile.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// An 8-bit sound of the new sound's format unlike silence, as a WAV file.
std::vector<std::uint8_t> patternWave() {
  std::vector<std::uint8_t> samples(500);
  // The conversion keeps the low eight bits: sample 19 is 252 and sample 20, 265, becomes 9. As 13
  // is odd, no value comes twice within 256 samples, so lost or shifted bytes show up in a
  // comparison.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::uint8_t(i * 13 + 5);
  return encodeWave(NewSoundFormat, samples.data(), std::uint32_t(samples.size()));
}

// The other side is a separate process, so the audio has to cross the X server's clipboard. A test
// starts the peer, then waits in runEventsUntil, then checks how the wait ended.
class ClipboardTest : public X11WindowFixture {
 protected:
  // Starts the other program; the event loop runs meanwhile, so that this one can serve
  // the clipboard it owns.
  void startPeer(QProcess& peer, const char* mode, const std::string& path) {
    peer.setProgram(MARIVEL_CLIPBOARD_PEER);
    peer.setArguments({mode, QString::fromStdString(path)});
    peer.start();
    // A failure here leaves only this helper, not the test; the wait that follows then ends at its
    // first poll, since the peer is not running.
    ASSERT_TRUE(peer.waitForStarted(10000));
  }
  // Returns when done() holds, when the peer has ended or after 20 s, and does not say which, so
  // the caller has to check.
  void runEventsUntil(QProcess& peer, const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (done() || peer.state() == QProcess::NotRunning) loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
  }
};

TEST_F(ClipboardTest, ACopyPastesIntoAnotherProgramAsTheSameWaveFile) {
  const std::vector<std::uint8_t> wave = patternWave();
  writeFile(dir.file("in.wav"), wave);
  window->form().filesDropped({dir.file("in.wav")});
  window->form().menu("SelectAll1");
  window->form().menu("Copy1");
  QProcess peer;
  startPeer(peer, "read", dir.file("out.wav"));
  // Nothing to wait for but the peer's own end: it exits once it has written the file, or with 2
  // if it finds no audio/wav.
  runEventsUntil(peer, [] { return false; });
  ASSERT_EQ(peer.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(peer.exitCode(), 0);
  const FileBytes read = readWholeFile(dir.file("out.wav"), 1 << 20);
  ASSERT_FALSE(read.failure.failed());
  EXPECT_EQ(std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()), wave);
}

TEST_F(ClipboardTest, AudioAnotherProgramCopiedPastesIn) {
  const std::vector<std::uint8_t> wave = patternWave();
  writeFile(dir.file("in.wav"), wave);
  QProcess peer;
  startPeer(peer, "put", dir.file("in.wav"));
  // The peer prints its line only after it has set the clipboard; pasting earlier could meet what
  // was there before.
  runEventsUntil(peer, [&peer] { return peer.canReadLine(); });
  ASSERT_TRUE(peer.canReadLine()) << "the other program did not put its audio there";
  // With everything selected the paste has to replace the whole sound, as the comparison below
  // expects the pasted audio alone.
  window->form().menu("SelectAll1");
  window->form().menu("Paste1");
  const SoundSlot& current = window->form().document().current();
  EXPECT_EQ(encodeWave(current.format(), current.data(), std::uint32_t(current.byteCount())), wave);
  // The peer serves the clipboard until it is ended, so this has to come after the paste.
  peer.terminate();
  peer.waitForFinished(10000);
}

}  // namespace
}  // namespace marivel::testing
