// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/LazyPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

namespace marivel {

QString installedPlayerLibrary() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/" MARIVEL_PLAYER_LIBRARY);
}

LazyPlayer::LazyPlayer(QString library) : library_(std::move(library)) {}

LazyPlayer::~LazyPlayer() = default;

bool LazyPlayer::play(const std::string& path) {
  if (!player_) {
    problem_ = checkLibraryFile(QFile::encodeName(library_).toStdString());
    if (problem_ != PlayerLibraryProblem::None) return false;
    // The library stays loaded for the rest of the run: the player's code and Qt's objects
    // made by it must outlive it.
    QLibrary library(library_);
    if (!library.load()) {
      problem_ = PlayerLibraryProblem::NotLoaded;
      detail_ = library.errorString().toStdString();
      return false;
    }
    const auto create = reinterpret_cast<CreatePlayer>(library.resolve(CreatePlayerName));
    if (create == nullptr) {
      problem_ = PlayerLibraryProblem::NoEntry;
      detail_ = CreatePlayerName;
      return false;
    }
    player_.reset(create());
  }
  return player_->play(path);
}

void LazyPlayer::stop() {
  if (player_) player_->stop();
}

bool LazyPlayer::isPlaying() const { return player_ && player_->isPlaying(); }

std::optional<double> LazyPlayer::playedSeconds() const {
  if (!player_) return std::nullopt;
  return player_->playedSeconds();
}

}  // namespace marivel
