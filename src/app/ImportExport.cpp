// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/ImportExport.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/DocumentCommands.h"
#include "app/FileMessages.h"
#include "text/UiText.h"

namespace marivel {

namespace {

// Brings sounds in from audio files, writes the current one out and words what the user reads
// about either. Both ways of importing end in readAndAdopt, which finishes reading the file before
// the document is touched; an export ends in exportTo, which only reads the preview cycle's
// current sound. Failures of both go through reportFailure, which counts them. The text functions
// at the end keep no state: they build a message from the result alone, its lines parted by \r.
std::string sourceWidth(const ImportedSound& sound) {
  switch (sound.sourceEncoding) {
    case SourceEncoding::IntegerPcm:
      return uiFormat("%1ビット", {std::to_string(sound.sourceBits)});
    case SourceEncoding::FloatingPoint:
      return uiFormat("%1ビット浮動小数点", {std::to_string(sound.sourceBits)});
    case SourceEncoding::Compressed:
      break;
  }
  return uiString("圧縮された音");
}

// The name an exported file starts from: an imported sound's source, else what a save
// would propose; without its extension.
std::string baseName(const DocumentCommands& documents) {
  // The folder stays and only the last extension goes: "/snd/kick.flac" gives "/snd/kick".
  const std::filesystem::path path(documents.importedFrom().empty() ? documents.proposedSavePath()
                                                                    : documents.importedFrom());
  return (path.parent_path() / path.stem()).string();
}

}  // namespace

ImportExport::ImportExport(DocumentCommands& documents, const PreviewCycle& preview,
                           Platform& platform)
    : documents_(documents), preview_(preview), platform_(platform) {}

void ImportExport::importChosenFile() {
  // The question comes before the dialog, and the reading below goes to readAndAdopt rather than
  // importFile, which would ask a second time.
  if (!documents_.askToSaveChanges()) return;
  const std::optional<std::string> chosen =
      platform_.runFileDialog({FileDialogKind::Open, uiString("取り込み"), lastImportPath_,
                               FileType::AnyAudio, dialogStartFolder(platform_)});
  if (chosen) readAndAdopt(*chosen);
}

bool ImportExport::importFile(const std::string& path) {
  // A cancelled question stops here: the file is not read and no failure is counted.
  return documents_.askToSaveChanges() && readAndAdopt(path);
}

bool ImportExport::readAndAdopt(const std::string& path) {
  // Kept before the reading, so the next dialog starts from this path even when the file is
  // refused.
  lastImportPath_ = path;
  ImportResult result = importSoundFile(path);
  if (result.status != ImportStatus::Imported) {
    reportFailure(importFailureText(path, result));
    return false;
  }
  documents_.adoptImport(path, std::move(result.sound));
  return true;
}

void ImportExport::exportChosenFile() {
  const std::optional<ExportChoice> choice = platform_.runExportDialog(
      {uiString("書き出し"), writableExportFormats(), lastSettings_, baseName(documents_)});
  if (!choice) return;
  // Kept as soon as the dialog is confirmed, whether or not the writing then succeeds.
  lastSettings_ = choice->settings;
  exportTo(choice->path, choice->settings);
}

bool ImportExport::exportTo(const std::string& path, const ExportSettings& settings) {
  // What is written is the current sound, not an edit that has only been built for a test.
  const SoundSlot& sound = preview_.current();
  const ExportResult result =
      exportSound(path, sound.format(), sound.data(), sound.sampleCount(), settings,
                  {"Marivel " MARIVEL_VERSION, documents_.fileTitle()});
  if (result.ok()) return true;
  reportFailure(exportFailureText(path, result));
  return false;
}

void ImportExport::reportFailure(const std::string& text) {
  // Only informs: a script converting many files goes on past one that fails.
  platform_.beep();
  platform_.showNotice({"Marivel", text, {MessageAnswer::Ok}, MessageIcon::Error});
  // Counts imports and exports together; a cancelled question or dialog does not get here.
  ++failures_;
}

std::string importNotice(const std::string& path, const ImportedSound& sound) {
  std::string changes;
  const auto add = [&changes](const std::string& line) { changes += "\r" + line; };
  if (sound.sourceChannels != 1) {
    add(uiFormat("%1チャンネルをモノラルにまとめました。", {std::to_string(sound.sourceChannels)}));
  }
  if (sound.sourceRate != sound.format.nSamplesPerSec) {
    add(uiFormat("サンプリング周波数を%1Hzから%2Hzにしました。",
                 {std::to_string(sound.sourceRate), std::to_string(sound.format.nSamplesPerSec)}));
  }
  // An integer source is mentioned only when its width changed: 24 bits kept as 16 is reported, 16
  // kept as 16 is not. A floating-point or compressed source is reported in every case, even where
  // the number of bits is the same, since its samples are now stored in another way.
  if (sound.sourceEncoding != SourceEncoding::IntegerPcm ||
      sound.sourceBits != sound.format.wBitsPerSample) {
    add(uiFormat("%1を%2ビットにしました。",
                 {sourceWidth(sound), std::to_string(sound.format.wBitsPerSample)}));
  }
  if (sound.cut)
    add(uiFormat("最初の%1秒だけを取り込みました。", {std::to_string(ImportSecondsLimit)}));
  if (sound.clippedSamples > 0) {
    add(uiFormat("%1個のサンプルが範囲を超えたため、端の値にしました。",
                 {std::to_string(sound.clippedSamples)}));
  }
  if (changes.empty()) return {};
  return path + uiString("\r\r次のように変えて取り込みました。") + changes;
}

std::string importFailureText(const std::string& path, const ImportResult& result) {
  std::string why;
  // Two of the failures return a whole sentence of their own; the others set why, which follows
  // the general line at the end. The switch has no default, so a new status needs its case here or
  // the message would end without a reason.
  switch (result.status) {
    case ImportStatus::Imported:
      return {};
    case ImportStatus::NoSamples:
      return path + uiString("\r\r音が入っていないため、取り込めませんでした。");
    case ImportStatus::OutOfMemory:
      return path + uiString("\r\rメモリが足りないため、取り込めませんでした。");
    case ImportStatus::CannotOpen:
      why = describeReadFailure(result.file);
      break;
    case ImportStatus::UnknownFormat:
      why = uiString("音声ファイルとして読める形式ではありません");
      break;
    case ImportStatus::Malformed:
      why = uiString("ファイルの中身が正しくありません");
      break;
    case ImportStatus::UnsupportedEncoding:
      why = uiString("この符号化の音には対応していません");
      break;
    case ImportStatus::ReadFailed:
      why = uiString("読む途中でシステムが失敗しました");
      break;
    case ImportStatus::LibraryMissing:
      why = uiFormat("%1 を読み込めません", {result.library});
      break;
    case ImportStatus::ConversionFailed:
      why = uiString("サンプリング周波数を変えられませんでした");
      break;
  }
  return path + uiString("\r\r取り込めませんでした。\r") + why;
}

std::string exportFailureText(const std::string& path, const ExportResult& result) {
  std::string why;
  // Built like importFailureText: lack of memory returns its own sentence, the other failures fill
  // why. WriteFailed is the one case that reads result.file, where the failed step, the path and
  // the system's error are.
  switch (result.status) {
    case ExportStatus::Exported:
      return {};
    case ExportStatus::OutOfMemory:
      return path + uiString("\r\rメモリが足りないため、書き出せませんでした。");
    case ExportStatus::UnsupportedSamples:
      why = uiString("8ビットでも16ビットでもない音は書き出せません");
      break;
    case ExportStatus::EncoderFailed:
      why = uiString("音声ライブラリがこの形式のファイルを作れませんでした");
      if (!result.libraryText.empty())
        why += "\r" + uiFormat("音声ライブラリの報告：「%1」", {result.libraryText});
      break;
    case ExportStatus::ConversionFailed:
      why = uiString("サンプリング周波数を変えられませんでした");
      break;
    case ExportStatus::LibraryMissing:
      why = uiFormat("%1 を読み込めません", {result.library});
      break;
    case ExportStatus::WriteFailed:
      why = describeFileFailure(result.file);
      break;
  }
  return path + uiString("\r\r書き出せませんでした。\r") + why;
}

std::string importedName(const std::string& path) { return uiFormat("%1 から取り込み", {path}); }

}  // namespace marivel
