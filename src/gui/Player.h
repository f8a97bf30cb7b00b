// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "gui/SoundOutput.h"

class QAudioSink;
class QAudioDevice;

namespace marivel {

struct WaveReadResult;

// The samples of a read WAV file as the sound server takes them: 8-bit unsigned, 16-bit,
// or wider samples carried in the top bytes of 32-bit ones; false for another width. The
// rate is set apart.
bool toDeviceSamples(const WaveReadResult& wave, QAudioFormat& format, QByteArray& samples);

// Playback of a WAV file through Qt Multimedia, in a library of its own that the window
// loads at the first PLAY. The file is read whole when playback starts, a new start replaces
// the sound that plays, stop is immediate, and a file that cannot be played (or no sound
// server) gives the beep. A rate the device cannot take is converted for playback only. Once
// the sound has ended its stream on the sound server is closed.
class Player final : public QObject, public SoundOutput {
 public:
  Player();
  ~Player() override;

  bool play(const std::string& path) override;
  void stop() override;
  bool isPlaying() const override;
  std::optional<double> playedSeconds() const override;
  bool foundNoOutput() const override { return noOutput_; }

  // The lowest rate handed to the device as it is: below it Qt's sink misbehaves (at fewer
  // than 50 per second it divides by zero), so slower sounds are converted.
  static constexpr int LowestDeviceRate = 8000;

 private:
  // The samples of the file as the device takes them, in samples_ and format_.
  bool prepare(const WaveReadResult& wave, const QAudioDevice& device);
  void stopWhenDrained();

  std::unique_ptr<QAudioSink> sink_;
  unsigned plays_ = 0;  // counts the starts, so that a late timer knows its sound
  QElapsedTimer sinceStart_;
  QAudioFormat format_;
  QByteArray samples_;
  QBuffer buffer_;
  bool noOutput_ = false;
};

}  // namespace marivel
