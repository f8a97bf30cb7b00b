// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QString>
#include <memory>

#include "app/PlayerLibrary.h"
#include "gui/SoundOutput.h"

namespace marivel {

// The player library installed with this program: found from the program's own place,
// never from the working directory or the environment.
QString installedPlayerLibrary();

// Names this program's client and its streams on the sound server, as the desktop's mixer
// shows them, with the role under which the server remembers their volume. Qt Multimedia's
// client reads these from the environment as it connects, and so does any other: a property
// the user already gave there (PULSE_PROP, PULSE_PROP_OVERRIDE, PULSE_PROP_<key>) stays the
// user's.
void nameTheSoundServerClient();

// The player, loaded from its library at the first play: Qt Multimedia and the sound
// server's client libraries then stay out of the window's start-up. A library that cannot
// be loaded plays nothing (play answers false, and the caller beeps); its file is checked
// first, as the dynamic loader cannot go on from a damaged one.
class LazyPlayer final : public SoundOutput {
 public:
  explicit LazyPlayer(QString library = installedPlayerLibrary());
  ~LazyPlayer() override;

  bool play(const std::string& path) override;
  void stop() override;
  bool isPlaying() const override;
  std::optional<double> playedSeconds() const override;
  bool foundNoOutput() const override { return player_ && player_->foundNoOutput(); }

  const QString& library() const { return library_; }
  // Why the last play found no player: None while there is one (or before the first play).
  PlayerLibraryProblem problem() const { return problem_; }
  // The dynamic loader's words (NotLoaded), the entry point's name (NoEntry).
  const std::string& problemDetail() const { return detail_; }

 private:
  QString library_;
  std::unique_ptr<SoundOutput> player_;
  PlayerLibraryProblem problem_ = PlayerLibraryProblem::None;
  std::string detail_;
};

}  // namespace marivel
