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

// The name a new file starts from: the document's, or while it has none the imported one's.
std::string baseName(const std::string& documentPath, const std::string& importPath) {
  const std::filesystem::path path(documentPath.empty() ? importPath : documentPath);
  return (path.parent_path() / path.stem()).string();
}

}  // namespace

ImportExport::ImportExport(DocumentCommands& documents, const PreviewCycle& preview,
                           Platform& platform)
    : documents_(documents), preview_(preview), platform_(platform) {}

void ImportExport::importChosenFile() {
  if (!documents_.askToSaveChanges()) return;
  const std::optional<std::string> chosen = platform_.runFileDialog(
      {FileDialogKind::Open, uiString("取り込み"), lastImportPath_, FileType::AnyAudio});
  if (chosen) readAndAdopt(*chosen);
}

bool ImportExport::importFile(const std::string& path) {
  return documents_.askToSaveChanges() && readAndAdopt(path);
}

bool ImportExport::readAndAdopt(const std::string& path) {
  lastImportPath_ = path;
  ImportResult result = importSoundFile(path);
  if (result.status != ImportStatus::Imported) {
    reportFailure(importFailureText(path, result));
    return false;
  }
  ImportedSound& imported = result.sound;
  const std::string notice = importNotice(path, imported);
  documents_.adoptSoundWithoutPath(SoundSlot(imported.format, std::move(imported.bytes)),
                                   importedName(path));
  if (!notice.empty()) {
    platform_.showNotice({"Marivel", notice, {MessageAnswer::Ok}, MessageIcon::Information});
  }
  return true;
}

void ImportExport::exportChosenFile() {
  const std::optional<ExportChoice> choice =
      platform_.runExportDialog({uiString("書き出し"), writableExportFormats(), lastSettings_,
                                 baseName(documents_.documentPath(), lastImportPath_)});
  if (!choice) return;
  lastSettings_ = choice->settings;
  exportTo(choice->path, choice->settings);
}

bool ImportExport::exportTo(const std::string& path, const ExportSettings& settings) {
  const SoundSlot& sound = preview_.current();
  const ExportResult result =
      exportSound(path, sound.format(), sound.data(), sound.sampleCount(), settings);
  if (result.ok()) return true;
  reportFailure(
      path + uiString("\r\r書き出せませんでした。\r") +
      (result.encoderReason.empty() ? describeFileFailure(result.file) : result.encoderReason));
  return false;
}

void ImportExport::reportFailure(const std::string& text) {
  // Only informs: a script converting many files goes on past one that fails.
  platform_.beep();
  platform_.showNotice({"Marivel", text, {MessageAnswer::Ok}, MessageIcon::Error});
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
  if (result.status == ImportStatus::NoSamples) {
    return path + uiString("\r\r音が入っていないため、取り込めませんでした。");
  }
  return path + uiString("\r\r取り込めませんでした。\r") + result.reason;
}

std::string importedName(const std::string& path) { return uiFormat("%1 から取り込み", {path}); }

}  // namespace marivel
