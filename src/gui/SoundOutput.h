// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <optional>
#include <string>

namespace marivel {

// Asynchronous playback of a WAV file through the desktop's sound server: the player
// library's Player, reached through LazyPlayer.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // false when the file could not be played (the caller beeps). path: the file's name as
  // the system has it, any bytes.
  virtual bool play(const std::string& path) = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  // Seconds of the sound that the sink has processed since the start; none when nothing
  // plays or the sink has taken every sample.
  virtual std::optional<double> playedSeconds() const = 0;
  // After a play that answered false: whether there was no sound output to play on (no sound
  // server answers), rather than a sound that could not be played.
  virtual bool foundNoOutput() const = 0;
};

// The player library's one entry: a new Player, owned by the caller.
using CreatePlayer = SoundOutput* (*)();
inline constexpr char CreatePlayerName[] = "marivel_create_player";

}  // namespace marivel
