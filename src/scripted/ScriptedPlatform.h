// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Platform.h"

namespace marivel {

// What the program did through the platform, in order.
struct PlatformEvent {
  enum class Kind { Message, Beep, Play, Stop, Cursor, Dialog, Help, About, Close, Language };
  explicit PlatformEvent(Kind k) : kind(k) {}
  Kind kind;
  MessageRequest message;                    // Message
  MessageAnswer answer = MessageAnswer::Ok;  // Message
  FileDialogRequest dialog;                  // Dialog
  std::optional<std::string> choice;         // Dialog: none when cancelled
  std::string path;                          // Play
  std::uint64_t bytes = 0;                   // Play: what the player read at the start
  std::string sha256;                        // Play
  ScreenPoint point;                         // Cursor
  int topic = 0;                             // Help: 0 for the contents
  Language language = Language::Japanese;    // Language: the one kept for the next start
};

// A message box or dialog came with no fitting answer queued.
class UnansweredDialog : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The platform of tests and marivel-batch: answers come from queues, and everything done
// through it is recorded, or passed to a listener as it happens.
class ScriptedPlatform final : public Platform {
 public:
  using Listener = std::function<void(const PlatformEvent&)>;

  // With a listener every event goes to it and none is kept; without one, events() holds
  // them all.
  explicit ScriptedPlatform(Listener listener = {});

  void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // A chosen path, or none for a cancelled dialog.
  void queueChoice(std::optional<std::string> choice) { choices_.push_back(std::move(choice)); }

  // The events so far; none when there is a listener.
  const std::vector<PlatformEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  // The events of one kind, in order.
  std::vector<PlatformEvent> eventsOf(PlatformEvent::Kind kind) const;
  bool closeRequested() const { return closeRequested_; }
  void resetCloseRequest() { closeRequested_ = false; }
  const std::string& focus() const { return focus_; }
  // Where the main window's frame stands on the screen (its designed position).
  ScreenPoint frameOrigin = MainWindowOrigin;
  // The user's lasting choices, in memory.
  MemorySettings storedSettings;
  // What musicFolder() answers: none by default, so that dialogs start at home.
  std::string userMusicFolder;

  // Time goes on by seconds (>= 0) for the sound that plays: it plays as a sink that
  // processes in real time would, and ends after its duration.
  void advanceClock(double seconds);

  void play(const std::string& path) override;
  void stop() override;
  void beep() override;
  MessageAnswer showMessage(const MessageRequest& request) override;
  // Recorded as a message answered with OK, without taking a queued answer.
  void showNotice(const MessageRequest& request) override;
  std::optional<std::string> runFileDialog(const FileDialogRequest& request) override;
  // Answered by the next queued choice: the file, whose extension names the format; the
  // format's options stay as the dialog offered them.
  std::optional<ExportChoice> runExportDialog(const ExportDialogRequest& request) override;
  // Answered by the next queued answer: ok takes the values offered, cancel or close
  // cancels. Recorded as a dialog whose choice is "ok" or none.
  std::optional<ToneRequest> runToneDialog(const ToneDialogRequest& request) override;
  ScreenPoint windowFrameOrigin() override { return frameOrigin; }
  void setCursorPos(ScreenPoint point) override;
  void setFocus(const std::string& controlName) override { focus_ = controlName; }
  void showHelp(int topic) override;
  void showAbout() override;
  void requestClose() override;
  std::optional<double> playbackPosition() override;
  std::string musicFolder() override { return userMusicFolder; }
  Settings& settings() override { return storedSettings; }
  void rememberLanguage(Language language) override;
  void putWaveOnClipboard(const std::vector<std::uint8_t>& wave) override { clipboard = wave; }
  std::optional<std::vector<std::uint8_t>> waveOnClipboard() override { return clipboard; }
  // The clipboard, in memory: what another program would have put there.
  std::optional<std::vector<std::uint8_t>> clipboard;

 private:
  void record(PlatformEvent event);

  Listener listener_;
  std::deque<MessageAnswer> answers_;
  std::deque<std::optional<std::string>> choices_;
  std::vector<PlatformEvent> events_;
  std::string focus_;
  bool closeRequested_ = false;
  double clock_ = 0;                    // seconds
  std::optional<double> playingSince_;  // the clock when the sound that plays started
  double playingLength_ = 0;            // its duration in seconds
};

}  // namespace marivel
