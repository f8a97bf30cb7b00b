// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "audioio/SoundExport.h"
#include "document/PreviewCycle.h"
#include "operations/Tone.h"
#include "text/UiText.h"

namespace marivel {

enum class MessageIcon { None, Question, Exclamation, Error, Information };
enum class MessageAnswer { Yes, No, Cancel, Ok, Closed };

// The caption of a message box button: "はい(&Y)", "いいえ(&N)", "ｷｬﾝｾﾙ", "OK".
const char* buttonCaption(MessageAnswer button);

struct MessageRequest {
  std::string caption;
  std::string text;  // line breaks are single carriage returns
  std::vector<MessageAnswer> buttons;
  MessageIcon icon = MessageIcon::None;
  // The button that Return picks; none: the first.
  std::optional<MessageAnswer> defaultButton = std::nullopt;
};

// Tone: the tone dialog, which asks for no file (scripts see it among the dialogs).
enum class FileDialogKind { Open, Save, Export, Tone };
// What an open or save dialog lists: WAV files, every audio file (Import), or curve files
// (.mvcurve).
enum class FileType { Wave, AnyAudio, Curve, Script };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;
  std::string fileName;  // the initial file name
  FileType type = FileType::Wave;
  std::string folder = {};  // where the dialog starts while fileName names none
};

// The export dialog: a format among those offered, its options, then the file.
struct ExportDialogRequest {
  std::string title;
  std::vector<ExportFormat> formats;
  ExportSettings settings;  // the initial choice
  std::string fileName;     // the initial file name, without extension
};

struct ExportChoice {
  std::string path;
  ExportSettings settings;
};

// The tone dialog (音を作る): the tone's values, offered as initial.
struct ToneDialogRequest {
  std::string title;
  ToneRequest initial;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Where the main window's outer frame stands on the screen when it opens.
inline constexpr ScreenPoint MainWindowOrigin{268, 90};

// Everything the main window's logic takes from the desktop. The Qt window implements it;
// tests and marivel-batch use a scripted, recording fake.
class Platform : public Playback {
 public:
  virtual void beep() = 0;
  virtual MessageAnswer showMessage(const MessageRequest& request) = 0;
  // A box that only informs, with an OK button; nothing waits on its answer.
  virtual void showNotice(const MessageRequest& request) = 0;
  // The chosen path, or none when the dialog was cancelled.
  virtual std::optional<std::string> runFileDialog(const FileDialogRequest& request) = 0;
  // The chosen file and settings, or none when cancelled.
  virtual std::optional<ExportChoice> runExportDialog(const ExportDialogRequest& request) = 0;
  // The tone the user typed, or none when cancelled; the logic checks its bounds.
  virtual std::optional<ToneRequest> runToneDialog(const ToneDialogRequest& request) = 0;
  // The top-left corner of the main window's outer frame on the screen.
  virtual ScreenPoint windowFrameOrigin() = 0;
  virtual void setCursorPos(ScreenPoint point) = 0;
  // Moves the keyboard focus to a control of the main window.
  virtual void setFocus(const std::string& controlName) = 0;
  // topic 0: the contents.
  virtual void showHelp(int topic) = 0;
  // Modal; returns when the box is closed.
  virtual void showAbout() = 0;
  // Asks the main window to close; the close query decides.
  virtual void requestClose() = 0;
  // How far the sound that plays has gone, in seconds from its start, by the time the audio
  // sink has processed; none when nothing plays (never started, stopped or ended).
  virtual std::optional<double> playbackPosition() = 0;
  // The user's music folder as the desktop names it (XDG_MUSIC_DIR); it may not exist.
  virtual std::string musicFolder() = 0;
  // Where the user's lasting choices are kept.
  virtual Settings& settings() = 0;
  // Keeps the language chosen for the next start.
  virtual void rememberLanguage(Language language) = 0;
  // The address space a build must leave free for the desktop to go on (to draw, with threads
  // of its own, and to show a box); none for a platform that needs no room of its own.
  virtual std::size_t roomToKeepFree() const { return 0; }
  // The system clipboard: a WAV file put there for other programs (as audio/wav and
  // audio/x-wav), and the WAV file it holds, from us or another program; none when it holds
  // no audio of those kinds.
  virtual void putWaveOnClipboard(const std::vector<std::uint8_t>& wave) = 0;
  virtual std::optional<std::vector<std::uint8_t>> waveOnClipboard() = 0;
};

// Where file dialogs start when the document gives them no file: the music folder when it
// exists, else the home folder, with a trailing separator; empty when neither exists. Never
// the program's directory, where the user would not look for a sound.
std::string dialogStartFolder(Platform& platform);

}  // namespace marivel
