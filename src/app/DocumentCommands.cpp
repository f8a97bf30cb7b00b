// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/DocumentCommands.h"

#include <filesystem>
#include <new>
#include <utility>

#include "app/Messages.h"
#include "text/UiText.h"
#include "wavefile/ProgramDir.h"
#include "wavefile/WaveReader.h"

namespace marivel {

namespace {

// A typed name without extension gets the dialogs' default one, in every file dialog; the
// desktop's dialog may leave that to us, and a scripted choice always does.
std::string withDefaultExtension(const std::string& path) {
  return std::filesystem::path(path).has_extension() ? path : path + ".wav";
}

}  // namespace

DocumentCommands::DocumentCommands(Platform& platform, PreviewCycle& preview, RecentFiles& recent,
                                   std::function<void()> resetToNewSound,
                                   std::function<void()> showOpened)
    : platform_(platform),
      preview_(preview),
      recent_(recent),
      resetToNewSound_(std::move(resetToNewSound)),
      showOpened_(std::move(showOpened)) {}

void DocumentCommands::start() {
  programDir_ = programDirectory();
  preview_.takeScratchFile(programDir_);
}

void DocumentCommands::startNewDocument() {
  documentPath_ = programDir_ + "NewFile.wav";
  caption_ = documentPath_;
}

std::optional<SoundSlot> DocumentCommands::readSoundFile(const std::string& path) {
  WaveReadResult read;
  try {
    read = readWaveFile(path);
  } catch (const std::bad_alloc&) {
    showFailure(platform_,
                path + uiString("\r\rメモリが足りないため、ファイルを開けませんでした。"));
    return std::nullopt;
  }
  if (read.formatAccepted) preview_.discardBuilt();
  if (read.status != WaveReadStatus::Loaded) {
    reportReadFailure(platform_, read.status, path);
    return std::nullopt;
  }
  return SoundSlot(read.format, std::move(read.bytes));
}

bool DocumentCommands::readIntoBuilt(const std::string& path) {
  std::optional<SoundSlot> sound = readSoundFile(path);
  if (sound) preview_.holdBuilt(std::move(*sound));
  return sound.has_value();
}

bool DocumentCommands::chooseSoundFile(const std::string& title) {
  const std::optional<std::string> chosen =
      platform_.runFileDialog({FileDialogKind::Open, title, lastOpenPath_});
  if (!chosen) return false;
  lastOpenPath_ = withDefaultExtension(*chosen);
  return readIntoBuilt(lastOpenPath_);
}

void DocumentCommands::takeOverOpened(const std::string& path) {
  takeBuiltAsDocument();
  caption_ = "Marivel " + path;
  documentPath_ = path;
  recent_.add(path);
}

void DocumentCommands::takeBuiltAsDocument() {
  preview_.openHeld();
  showOpened_();
}

void DocumentCommands::adoptSoundWithoutPath(SoundSlot sound, std::string name) {
  preview_.discardBuilt();
  preview_.holdBuilt(std::move(sound));
  takeBuiltAsDocument();
  preview_.setSaved(false);
  documentPath_.clear();
  untitledName_ = std::move(name);
  caption_ = "Marivel " + untitledName_;
}

const std::string& DocumentCommands::documentName() const {
  return documentPath_.empty() ? untitledName_ : documentPath_;
}

void DocumentCommands::openAtStart(const std::string& path) {
  if (readIntoBuilt(path)) takeOverOpened(path);
}

MessageAnswer DocumentCommands::askAboutUnsaved(const char* caption, const char* question,
                                                std::vector<MessageAnswer> buttons,
                                                MessageIcon icon) {
  platform_.beep();
  return platform_.showMessage(
      {uiString(caption), documentName() + uiString(question), std::move(buttons), icon});
}

bool DocumentCommands::askToSaveChanges() {
  if (preview_.document().saved()) return true;
  const MessageAnswer answer = askAboutUnsaved(
      MARIVEL_TEXT("確認"), MARIVEL_TEXT("\r\rこのファイルは保存されていません。\r保存しますか？"),
      {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}, MessageIcon::Question);
  switch (answer) {
    case MessageAnswer::Yes:
      // Going on after a cancelled or failed save would lose the changes.
      return saveAs();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void DocumentCommands::newDocument() {
  if (askToSaveChanges()) resetToNewSound_();
}

void DocumentCommands::open() {
  if (askToSaveChanges() && chooseSoundFile(uiString("開く"))) takeOverOpened(lastOpenPath_);
}

void DocumentCommands::openFile(const std::string& path) {
  if (askToSaveChanges() && readIntoBuilt(path)) takeOverOpened(path);
}

bool DocumentCommands::saveCurrentTo(const std::string& target) {
  const FileResult saved = preview_.saveCurrentTo(target);
  if (saved.ok) {
    recent_.add(target);
    return true;
  }
  ++failedSaves_;
  reportSaveFailure(platform_, target, saved);
  return false;
}

void DocumentCommands::save() {
  // A document without a path of its own is never written over another file unasked.
  if (documentPath_.empty()) {
    saveAs();
  } else if (saveCurrentTo(documentPath_)) {
    preview_.setSaved(true);
  }
}

bool DocumentCommands::saveAs() {
  const std::optional<std::string> chosen =
      platform_.runFileDialog({FileDialogKind::Save, uiString("名前を付けて保存"), documentPath_});
  if (!chosen) return false;
  const std::string path = withDefaultExtension(*chosen);
  // A failed save has been reported; the document keeps its old path and stays unsaved.
  if (!saveCurrentTo(path)) return false;
  documentPath_ = path;
  preview_.setSaved(true);
  caption_ = "Marivel " + path;
  return true;
}

void DocumentCommands::exit() { platform_.requestClose(); }

bool DocumentCommands::mayClose() {
  if (preview_.document().saved()) return true;
  return askAboutUnsaved(MARIVEL_TEXT("警告"),
                         MARIVEL_TEXT("\r\rまだ保存されていません。\rこのまま終了しますか？"),
                         {MessageAnswer::Yes, MessageAnswer::No},
                         MessageIcon::Exclamation) == MessageAnswer::Yes;
}

void DocumentCommands::filesDropped(const std::vector<std::string>& paths) {
  // Only the first file counts; it is read before the save question is asked.
  if (paths.empty()) return;
  const std::string& path = paths.front();
  if (readIntoBuilt(path) && askToSaveChanges()) takeOverOpened(path);
}

}  // namespace marivel
