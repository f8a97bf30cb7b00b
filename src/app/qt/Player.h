// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <memory>
#include <optional>
#include <string>

class QAudioSink;

namespace marivel {

// Asynchronous playback of a WAV file through the desktop's sound server. The file is read
// whole when playback starts, a new start replaces the sound that plays, stop is immediate,
// and a file that cannot be played (or no sound server) gives the beep.
class Player final : public QObject {
 public:
  Player();
  ~Player() override;

  // false when the file could not be played (the caller beeps).
  bool play(const std::string& path);
  void stop();
  bool isPlaying() const;
  // Seconds of the sound that the sink has processed since the start; none when nothing
  // plays or the sink has taken every sample.
  std::optional<double> playedSeconds() const;

 private:
  std::unique_ptr<QAudioSink> sink_;
  QByteArray samples_;
  QBuffer buffer_;
};

}  // namespace marivel
