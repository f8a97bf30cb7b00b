// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/LazyPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QtGlobal>
#include <cctype>
#include <string>
#include <string_view>

namespace marivel {

namespace {

struct ClientProperty {
  const char* key;
  const char* value;
};

// The role is music: PLAY plays the user's own work to listen to. Event streams are the
// desktop's alerts, played at the volume of its system sounds, which users turn down or off.
constexpr ClientProperty ClientProperties[] = {
    {"application.name", "Marivel"},
    {"application.id", MARIVEL_APP_ID},
    {"application.icon_name", MARIVEL_APP_ID},
    {"media.role", "music"},
};

// Whether a list of properties as PULSE_PROP holds them ("key=value key='a value'") gives key.
bool givesProperty(const QByteArray& list, std::string_view key) {
  const std::string_view text(list.constData(), std::size_t(list.size()));
  for (auto at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
    const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]));
    if (startsWord && text.substr(at + key.size(), 1) == "=") return true;
  }
  return false;
}

}  // namespace

// Through Qt's environment functions, which its own threads read under the same lock.
void nameTheSoundServerClient() {
  for (const auto& [key, value] : ClientProperties) {
    const std::string own = std::string("PULSE_PROP_") + key;
    const std::string overriding = std::string("PULSE_PROP_OVERRIDE_") + key;
    if (qEnvironmentVariableIsSet(own.c_str()) || qEnvironmentVariableIsSet(overriding.c_str()) ||
        givesProperty(qgetenv("PULSE_PROP"), key) ||
        givesProperty(qgetenv("PULSE_PROP_OVERRIDE"), key))
      continue;
    // Overriding: Qt names its client itself ("QtPulseAudio:<pid>"), before the environment.
    qputenv(overriding.c_str(), value);
  }
}

QString installedPlayerLibrary() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/" MARIVEL_PLAYER_LIBRARY);
}

LazyPlayer::LazyPlayer(QString library) : library_(std::move(library)) {}

LazyPlayer::~LazyPlayer() = default;

bool LazyPlayer::play(const std::string& path) {
  if (!player_) {
    problem_ = checkLibraryFile(QFile::encodeName(library_).toStdString());
    if (problem_ != PlayerLibraryProblem::None) return false;
    nameTheSoundServerClient();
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
