// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include "app/Platform.h"
#include "gui/LazyPlayer.h"
#include "gui/MemoryReserve.h"
#include "gui/QtSettings.h"

namespace marivel {

class MainWindow;

// The desktop: Qt's dialogs, message boxes, pointer and focus, and the player.
class QtPlatform final : public Platform {
 public:
  // Qt draws with threads of its own (a thread it cannot make leaves the drawing waiting for
  // ever), and a message box takes some 4 MiB.
  static constexpr std::size_t RoomToKeepFree = std::size_t(16) << 20;

  // playerLibrary: the player's library, the installed one unless a test asks for another.
  explicit QtPlatform(MainWindow& window, QString playerLibrary = installedPlayerLibrary());

  void play(const std::string& path) override;
  void stop() override;
  void beep() override;
  MessageAnswer showMessage(const MessageRequest& request) override;
  void showNotice(const MessageRequest& request) override;
  std::optional<std::string> runFileDialog(const FileDialogRequest& request) override;
  std::optional<ExportChoice> runExportDialog(const ExportDialogRequest& request) override;
  std::optional<ToneRequest> runToneDialog(const ToneDialogRequest& request) override;
  ScreenPoint windowFrameOrigin() override;
  void setCursorPos(ScreenPoint point) override;
  void setFocus(const std::string& controlName) override;
  void showHelp(int topic) override;
  void showAbout() override;
  void requestClose() override;
  std::optional<double> playbackPosition() override { return player_.playedSeconds(); }
  std::string musicFolder() override;
  Settings& settings() override { return settings_; }
  void rememberLanguage(Language language) override;
  std::size_t roomToKeepFree() const override { return RoomToKeepFree; }
  void putWaveOnClipboard(const std::vector<std::uint8_t>& wave) override;
  std::optional<std::vector<std::uint8_t>> waveOnClipboard() override;

  SoundOutput& player() { return player_; }
  // Let go while each box or dialog shows.
  MemoryReserve& reserve() { return reserve_; }
  QtSettings& windowSettings() { return settings_; }

 private:
  MainWindow& window_;
  // Room for a box or a dialog when memory has run short.
  MemoryReserve reserve_{std::size_t(8) << 20, RoomToKeepFree};
  LazyPlayer player_;
  QtSettings settings_;
  bool toldPlayerProblem_ = false;
  bool toldNoOutput_ = false;
};

}  // namespace marivel
