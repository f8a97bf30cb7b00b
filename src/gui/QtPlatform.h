// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include "app/Platform.h"
#include "gui/LazyPlayer.h"
#include "gui/QtSettings.h"

namespace marivel {

class MainWindow;

// The desktop: Qt's dialogs, message boxes, pointer and focus, and the player.
class QtPlatform final : public Platform {
 public:
  explicit QtPlatform(MainWindow& window);

  void play(const std::string& path) override;
  void stop() override;
  void beep() override;
  MessageAnswer showMessage(const MessageRequest& request) override;
  void showNotice(const MessageRequest& request) override;
  std::optional<std::string> runFileDialog(const FileDialogRequest& request) override;
  std::optional<ExportChoice> runExportDialog(const ExportDialogRequest& request) override;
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

  SoundOutput& player() { return player_; }
  QtSettings& windowSettings() { return settings_; }

 private:
  MainWindow& window_;
  LazyPlayer player_;
  QtSettings settings_;
};

}  // namespace marivel
