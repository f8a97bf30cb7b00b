// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "scripted/ScriptedPlatform.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>

#include "scripted/Sha256.h"
#include "wavefile/ReadOnlyFile.h"
#include "wavefile/WaveReader.h"

namespace marivel {

// Stands in for the user and the desktop: answers come from two first-in, first-out queues, and
// what the program does becomes a PlatformEvent handed to record(), which gives it to the listener
// or keeps it. Message boxes and the tone dialog draw on answers_, file and export dialogs on
// choices_, so the queues must be filled before the program asks. Playback makes no sound: play()
// notes the clock and the sound's length, advanceClock() moves the clock, and playbackPosition()
// works out the rest.
ScriptedPlatform::ScriptedPlatform(Listener listener) : listener_(std::move(listener)) {}

std::vector<PlatformEvent> ScriptedPlatform::eventsOf(PlatformEvent::Kind kind) const {
  std::vector<PlatformEvent> out;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
               [kind](const PlatformEvent& e) { return e.kind == kind; });
  return out;
}

// The listener gets a reference to this local event, so it must copy what it needs after the call
// returns.
void ScriptedPlatform::record(PlatformEvent event) {
  // What a listener is given is its own to keep: a run of any length holds no event.
  if (listener_) return listener_(event);
  events_.push_back(std::move(event));
}

void ScriptedPlatform::play(const std::string& path) {
  // The player reads the whole file when playback starts; a file it cannot read beeps. No
  // RIFF file is larger than 4 GiB.
  const FileBytes file = readWholeFile(path, std::numeric_limits<std::uint32_t>::max());
  // The beep is recorded in place of a Play event, and a sound already playing goes on, since
  // playingSince_ is left alone.
  if (file.failure.failed()) {
    beep();
    return;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
  PlatformEvent event(PlatformEvent::Kind::Play);
  event.path = path;
  event.bytes = file.bytes.size();
  event.sha256 = sha256Hex(bytes, file.bytes.size());
  // Recorded before the playback state changes: a listener that asks for the position here still
  // sees the previous sound.
  record(std::move(event));
  const WaveReadResult wave = readWave(bytes, file.bytes.size());
  playingSince_ = clock_;
  // For example, a sampleCount of 22050 at 11025 per second lasts 2.0 seconds. A file that can be
  // read but does not load as a wave gets length 0, so the next playbackPosition() finds it over.
  playingLength_ = wave.status == WaveReadStatus::Loaded && wave.format.nSamplesPerSec > 0
                       ? double(wave.sampleCount) / wave.format.nSamplesPerSec
                       : 0.0;
}

// The event is recorded even when nothing plays.
void ScriptedPlatform::stop() {
  playingSince_.reset();
  record(PlatformEvent(PlatformEvent::Kind::Stop));
}

// The clock also runs while nothing plays; only its difference from playingSince_ matters.
void ScriptedPlatform::advanceClock(double seconds) { clock_ += seconds; }

// The end of a sound is noticed here and not in advanceClock(), and it records no Stop event. With
// a length of 2.0 and a start at 5.0, the clock at 6.5 gives 1.5; at 7.0 the sound is forgotten
// and the answer is none.
std::optional<double> ScriptedPlatform::playbackPosition() {
  if (!playingSince_) return std::nullopt;
  const double position = clock_ - *playingSince_;
  if (position >= playingLength_) {
    playingSince_.reset();
    return std::nullopt;
  }
  return position;
}

void ScriptedPlatform::beep() { record(PlatformEvent(PlatformEvent::Kind::Beep)); }

MessageAnswer ScriptedPlatform::showMessage(const MessageRequest& request) {
  if (answers_.empty()) {
    throw UnansweredDialog("a message box \"" + request.caption +
                           "\" appeared with no answer queued");
  }
  // Looked at but not yet taken: an answer that fits no button stays queued, and no event is
  // recorded before the throw. Closed fits a box whatever its buttons are.
  const MessageAnswer answer = answers_.front();
  const bool fits =
      answer == MessageAnswer::Closed ||
      std::find(request.buttons.begin(), request.buttons.end(), answer) != request.buttons.end();
  if (!fits) {
    throw UnansweredDialog("the queued answer fits no button of the message box \"" +
                           request.caption + "\"");
  }
  answers_.pop_front();
  PlatformEvent event(PlatformEvent::Kind::Message);
  event.message = request;
  event.answer = answer;
  record(std::move(event));
  return answer;
}

void ScriptedPlatform::showNotice(const MessageRequest& request) {
  PlatformEvent event(PlatformEvent::Kind::Message);
  event.message = request;
  event.answer = MessageAnswer::Ok;
  record(std::move(event));
}

std::optional<ExportChoice> ScriptedPlatform::runExportDialog(const ExportDialogRequest& request) {
  // This takes the choice and records the Dialog event before the extension is checked, so both
  // have happened even when the throw below follows.
  const std::optional<std::string> path =
      runFileDialog({FileDialogKind::Export, request.title, request.fileName});
  if (!path) return std::nullopt;
  // "/tmp/a.wav" gives ".wav", and then "wav" without its dot.
  std::string extension = std::filesystem::path(*path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  const std::optional<ExportFormat> format = exportFormatNamed(extension);
  if (!format ||
      std::find(request.formats.begin(), request.formats.end(), *format) == request.formats.end()) {
    throw UnansweredDialog("the export dialog offers no format for \"" + *path + "\"");
  }
  ExportChoice choice{*path, request.settings};
  choice.settings.format = *format;
  return choice;
}

std::optional<ToneRequest> ScriptedPlatform::runToneDialog(const ToneDialogRequest& request) {
  // As in showMessage(), an answer that does not fit stays at the front of the queue.
  const bool answered = !answers_.empty() && (answers_.front() == MessageAnswer::Ok ||
                                              answers_.front() == MessageAnswer::Cancel ||
                                              answers_.front() == MessageAnswer::Closed);
  if (!answered) {
    throw UnansweredDialog("the dialog \"" + request.title +
                           "\" appeared with no answer ok, cancel or close queued");
  }
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  PlatformEvent event(PlatformEvent::Kind::Dialog);
  event.dialog = {FileDialogKind::Tone, request.title, ""};
  // Cancel and close both leave the choice empty and look the same in the event. Its answer field
  // keeps the default Ok in either case, so readers must go by choice.
  if (answer == MessageAnswer::Ok) event.choice = "ok";
  record(std::move(event));
  if (answer != MessageAnswer::Ok) return std::nullopt;
  return request.initial;
}

std::optional<std::string> ScriptedPlatform::runFileDialog(const FileDialogRequest& request) {
  if (choices_.empty()) {
    throw UnansweredDialog("a file dialog \"" + request.title +
                           "\" appeared with no choice queued");
  }
  // An empty optional in the queue is a cancelled dialog; an empty queue is an error and throws
  // above.
  std::optional<std::string> choice = choices_.front();
  choices_.pop_front();
  PlatformEvent event(PlatformEvent::Kind::Dialog);
  event.dialog = request;
  event.choice = choice;
  record(std::move(event));
  return choice;
}

void ScriptedPlatform::setCursorPos(ScreenPoint point) {
  PlatformEvent event(PlatformEvent::Kind::Cursor);
  event.point = point;
  record(std::move(event));
}

void ScriptedPlatform::showHelp(int topic) {
  PlatformEvent event(PlatformEvent::Kind::Help);
  event.topic = topic;
  record(std::move(event));
}

void ScriptedPlatform::showAbout() { record(PlatformEvent(PlatformEvent::Kind::About)); }

void ScriptedPlatform::requestClose() {
  // Set before the event goes out, so a listener already finds closeRequested() true. It stays set
  // until resetCloseRequest().
  closeRequested_ = true;
  record(PlatformEvent(PlatformEvent::Kind::Close));
}

void ScriptedPlatform::rememberLanguage(Language language) {
  PlatformEvent event(PlatformEvent::Kind::Language);
  event.language = language;
  record(std::move(event));
}

}  // namespace marivel
