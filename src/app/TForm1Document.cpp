// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Document command handlers of the main window: open, save, the save question, drops.
#include <filesystem>
#include <new>
#include <utility>

#include "app/EditHistory.h"
#include "app/TForm1.h"
#include "wavefile/WaveReader.h"

namespace marivel {

namespace {

// A typed name without extension gets the dialogs' default one, in every file dialog; the
// desktop's dialog may leave that to us, and a scripted choice always does.
std::string withDefaultExtension(const std::string& path) {
  return std::filesystem::path(path).has_extension() ? path : path + ".wav";
}

}  // namespace

bool TForm1::hFileOpen(const std::string& path) {
  WaveReadResult read;
  try {
    read = readWaveFile(path);
  } catch (const std::bad_alloc&) {
    showFailure(path + "\r\rメモリが足りないため、ファイルを開けませんでした。");
    return false;
  }
  if (read.formatAccepted) Dmem();
  switch (read.status) {
    case WaveReadStatus::Loaded: {
      SoundSlot& work = doc_.WorkSound;
      work.format = read.format;
      work.byteCount = read.byteCount();
      work.sampleCount = read.sampleCount;
      work.duration = read.duration;
      work.bytes = std::move(read.bytes);
      return true;
    }
    case WaveReadStatus::NotWave:
      showFailure("このファイルは\rWAVEファイルではありません", MessageIcon::None);
      return false;
    case WaveReadStatus::UnsupportedFormat:
      showFailure("この形式のファイルには\r対応しておりません", MessageIcon::None);
      return false;
    case WaveReadStatus::OpenFailed:
      break;
  }
  showFailure(path + "\r\rファイルのオープンに失敗しました。", MessageIcon::None);
  return false;
}

bool TForm1::FileOpen(const std::string& title) {
  const std::optional<std::string> chosen =
      platform_.runFileDialog({FileDialogKind::Open, title, lastOpenPath_});
  if (!chosen) return false;
  lastOpenPath_ = withDefaultExtension(*chosen);
  return hFileOpen(lastOpenPath_);
}

void TForm1::openAfterReading(const std::string& path) {
  takeWorkSoundAsDocument();
  doc_.Saved = true;
  setCaption("Marivel " + path);
  documentPath_ = path;
}

void TForm1::takeWorkSoundAsDocument() {
  doc_.CommitWorkSound(true);
  Dmem();
  HakeiHyouji();
  // Undo never reaches back into another file.
  history_->clear();
}

bool TForm1::HozonKakunin() {
  if (doc_.Saved) return true;
  platform_.beep();
  const MessageAnswer answer = platform_.showMessage(
      {"確認",
       documentName() + "\r\rこのファイルは保存されていません。\r保存しますか？",
       {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel},
       MessageIcon::Question});
  switch (answer) {
    case MessageAnswer::Yes:
      // Going on after a cancelled or failed save would lose the changes.
      return SaveAs1Click();
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void TForm1::New1Click() {
  if (HozonKakunin()) NewFile();
}

void TForm1::Open1Click() {
  if (HozonKakunin() && FileOpen("開く")) openAfterReading(lastOpenPath_);
}

void TForm1::K1Click() {
  // A document without a path of its own is never written over another file unasked.
  if (documentPath_.empty()) {
    SaveAs1Click();
  } else if (SaveCurrentSound(documentPath_)) {
    doc_.Saved = true;
  }
}

bool TForm1::SaveAs1Click() {
  const std::optional<std::string> chosen =
      platform_.runFileDialog({FileDialogKind::Save, "名前を付けて保存", documentPath_});
  if (!chosen) return false;
  const std::string path = withDefaultExtension(*chosen);
  // A failed save has been reported; the document keeps its old path and stays unsaved.
  if (!SaveCurrentSound(path)) return false;
  documentPath_ = path;
  doc_.Saved = true;
  setCaption("Marivel " + path);
  return true;
}

void TForm1::Exit1Click() { platform_.requestClose(); }

void TForm1::adoptSoundWithoutPath(SoundSlot sound, std::string name) {
  Dmem();
  doc_.WorkSound = std::move(sound);
  takeWorkSoundAsDocument();
  doc_.Saved = false;
  documentPath_.clear();
  untitledName_ = std::move(name);
  setCaption("Marivel " + untitledName_);
}

const std::string& TForm1::documentName() const {
  return documentPath_.empty() ? untitledName_ : documentPath_;
}

bool TForm1::FormCloseQuery() {
  if (doc_.Saved) return true;
  platform_.beep();
  const MessageAnswer answer = platform_.showMessage(
      {"警告",
       documentName() + "\r\rまだ保存されていません。\rこのまま終了しますか？",
       {MessageAnswer::Yes, MessageAnswer::No},
       MessageIcon::Exclamation});
  return answer == MessageAnswer::Yes;
}

void TForm1::WMDropFiles(const std::vector<std::string>& paths) {
  // Only the first file counts; it is read before the save question is asked.
  if (paths.empty()) return;
  const std::string& path = paths.front();
  if (hFileOpen(path) && HozonKakunin()) openAfterReading(path);
}

}  // namespace marivel
