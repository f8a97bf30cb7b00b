// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/DocumentCommands.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "app/ImportExport.h"
#include "app/Messages.h"
#include "text/UiText.h"
#include "wavefile/ProgramDir.h"
#include "wavefile/WaveReader.h"

namespace marivel {

namespace {

// A typed name without extension gets the dialogs' default one, in every file dialog; the
// desktop's dialog may leave that to us, and a scripted choice always does.
std::string withDefaultExtension(const std::string& path) {
  // "song" becomes "song.wav", while "song.mp3" stays. Whatever follows a dot inside the name
  // counts as an extension, so "take.1" stays as well.
  return std::filesystem::path(path).has_extension() ? path : path + ".wav";
}

SoundSlot soundOf(WaveReadResult read) { return SoundSlot(read.format, std::move(read.bytes)); }

SoundSlot soundOf(ImportedSound imported) {
  return SoundSlot(imported.format, std::move(imported.bytes));
}

}  // namespace

// The four objects are held by reference and must outlive this one.
DocumentCommands::DocumentCommands(Platform& platform, PreviewCycle& preview, RecentFiles& recent,
                                   SoundView& view)
    : platform_(platform), preview_(preview), recent_(recent), view_(view) {}

void DocumentCommands::start() {
  // This has to run before startNewDocument(), which appends its file name straight to the
  // directory and adds no separator.
  programDir_ = programDirectory();
  preview_.takeScratchFile(programDir_);
}

void DocumentCommands::startNewDocument() {
  // The origin, not an empty path, tells whether the document has a file: a new one has a path
  // here, yet save() still asks for a name.
  origin_ = Origin::New;
  documentPath_ = programDir_ + "NewFile.wav";
  importedFrom_.clear();
  caption_ = documentPath_;
}

std::string DocumentCommands::proposedSavePath() const {
  return origin_ == Origin::File ? documentPath_ : dialogStartFolder(platform_) + "NewFile.wav";
}

std::string DocumentCommands::fileTitle() const {
  if (origin_ == Origin::New) return {};
  const std::string& path = origin_ == Origin::Imported ? importedFrom_ : documentPath_;
  // Only the last extension goes: "song.old.wav" gives "song.old".
  return std::filesystem::path(path).stem().string();
}

// There are three outcomes: a sound is returned; importable is filled and nothing has been said to
// the user; or neither, and the failure has been reported. Callers must look at importable before
// taking an empty result for a failure.
std::optional<SoundSlot> DocumentCommands::readSound(const std::string& path,
                                                     std::optional<ImportedSound>& importable) {
  WaveReadResult read;
  try {
    read = readWaveFile(path);
  } catch (const std::bad_alloc&) {
    showFailure(platform_,
                path + uiString("\r\rメモリが足りないため、ファイルを開けませんでした。"));
    return std::nullopt;
  }
  // This depends on the format alone, so the built sound is given up even when the rest of the
  // file then fails to load.
  if (read.formatAccepted) preview_.discardBuilt();
  if (read.status == WaveReadStatus::Loaded) return soundOf(std::move(read));
  // Only a file of the wrong kind or format goes on to Import; other read failures are reported as
  // they are.
  const bool refused =
      read.status == WaveReadStatus::NotWave || read.status == WaveReadStatus::UnsupportedFormat;
  if (refused) {
    ImportResult imported = importSoundFile(path);
    if (imported.status == ImportStatus::Imported) {
      importable = std::move(imported.sound);
      return std::nullopt;
    }
  }
  // When Import fails too, the user gets the reader's reason, not Import's.
  reportReadFailure(platform_, read.status, path);
  return std::nullopt;
}

std::optional<SoundSlot> DocumentCommands::readMixableSound(const std::string& path) {
  std::optional<ImportedSound> imported;
  std::optional<SoundSlot> sound = readSound(path, imported);
  // Without an import this is either the reader's sound or nothing, and in the latter case the
  // user has already been told.
  if (!imported) return sound;
  // Import's sound stands in for the file the reader would have taken, discard included.
  preview_.discardBuilt();
  return soundOf(std::move(*imported));
}

std::optional<std::string> DocumentCommands::chooseFileToRead(const std::string& title) {
  const std::optional<std::string> chosen = platform_.runFileDialog(
      {FileDialogKind::Open, title, lastOpenPath_, FileType::Wave, dialogStartFolder(platform_)});
  if (!chosen) return std::nullopt;
  // Kept only after a choice, so cancelling leaves the earlier file as the dialog's next
  // suggestion.
  lastOpenPath_ = withDefaultExtension(*chosen);
  return lastOpenPath_;
}

// Callers that have already asked the save question, and the opening at start-up, pass false. A
// dropped file passes true, so an unreadable one is reported without the user first having to
// decide about the old document.
void DocumentCommands::openOrOfferImport(const std::string& path, bool saveQuestionAfter) {
  std::optional<ImportedSound> importable;
  std::optional<SoundSlot> sound = readSound(path, importable);
  if (sound) {
    // Holding the sound does not yet make it the document; takeOverOpened() does that once the
    // save question allows it.
    preview_.holdBuilt(std::move(*sound));
    if (!saveQuestionAfter || askToSaveChanges()) takeOverOpened(path);
  } else if (importable && askToImport(path) && (!saveQuestionAfter || askToSaveChanges())) {
    adoptImport(path, std::move(*importable));
  }
}

bool DocumentCommands::askToImport(const std::string& path) {
  platform_.beep();
  return platform_.showMessage(
             {uiString("確認"),
              path + uiString("\r\rこのファイルはこのままでは開けませんが、取り込みで読み込めます。"
                              "\r取り込みますか？"),
              {MessageAnswer::Yes, MessageAnswer::No},
              MessageIcon::Question}) == MessageAnswer::Yes;
}

void DocumentCommands::takeOverOpened(const std::string& path) {
  // The sound must already be held by preview_, as this commits whatever is held there.
  takeBuiltAsDocument();
  origin_ = Origin::File;
  caption_ = "Marivel " + path;
  documentPath_ = path;
  importedFrom_.clear();
  recent_.add(path);
}

void DocumentCommands::takeBuiltAsDocument() {
  preview_.openHeld();
  view_.redraw();
}

void DocumentCommands::adoptImport(const std::string& path, ImportedSound sound) {
  // The notice is put together first, because the sound is moved away below.
  const std::string notice = importNotice(path, sound);
  preview_.discardBuilt();
  preview_.holdBuilt(soundOf(std::move(sound)));
  takeBuiltAsDocument();
  // This comes after the sound has become the document, and marks that document as changed: no
  // file holds it in this form yet, so closing or opening another asks about it.
  preview_.setSaved(false);
  origin_ = Origin::Imported;
  // There is no path to write to, and the source file must not be overwritten; the origin sends
  // save() to saveAs().
  documentPath_.clear();
  importedFrom_ = path;
  caption_ = "Marivel " + importedName(path);
  recent_.add(path, RecentFiles::Entry::Imported);
  // An empty notice means there is nothing to tell, and no message appears.
  if (!notice.empty()) {
    platform_.showNotice({"Marivel", notice, {MessageAnswer::Ok}, MessageIcon::Information});
  }
}

std::string DocumentCommands::documentName() const {
  return origin_ == Origin::Imported ? importedName(importedFrom_) : documentPath_;
}

void DocumentCommands::openAtStart(const std::string& path) { openOrOfferImport(path, false); }

MessageAnswer DocumentCommands::askAboutUnsaved(const char* caption, const char* question,
                                                std::vector<MessageAnswer> buttons,
                                                MessageIcon icon,
                                                std::optional<MessageAnswer> defaultButton) {
  platform_.beep();
  return platform_.showMessage({uiString(caption), documentName() + uiString(question),
                                std::move(buttons), icon, defaultButton});
}

bool DocumentCommands::askToSaveChanges() {
  // A saved document needs no question, so the caller goes on at once.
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
    // Cancel, like any answer other than Yes or No, stops the command.
    default:
      return false;
  }
}

void DocumentCommands::newDocument() {
  // Only the request is recorded here; the document stays as it is until the form takes the
  // request.
  if (askToSaveChanges()) newDocumentRequested_ = true;
}

void DocumentCommands::open() {
  if (!askToSaveChanges()) return;
  const std::optional<std::string> chosen = chooseFileToRead(uiString("開く"));
  // The save question was asked before the dialog, so it is not repeated after reading.
  if (chosen) openOrOfferImport(*chosen, false);
}

void DocumentCommands::openFile(const std::string& path) {
  if (askToSaveChanges()) openOrOfferImport(path, false);
}

bool DocumentCommands::saveCurrentTo(const std::string& target) {
  // The saved mark is left to the callers, which set it only on true. The recent list likewise
  // gains only files that were written.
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
  // A document without a file of its own is never written over another file unasked.
  if (origin_ != Origin::File) {
    saveAs();
  } else if (saveCurrentTo(documentPath_)) {
    preview_.setSaved(true);
  }
}

bool DocumentCommands::mayReplace(const std::string& chosen, const std::string& target) {
  // With an error code the check does not throw; a path that cannot be examined counts as absent,
  // and the save itself then shows whether it can be written.
  std::error_code error;
  // An unchanged name was the dialog's to ask about. If "song" was typed and "song.wav" exists,
  // the question comes from here, with No as the default.
  if (target == chosen || !std::filesystem::exists(target, error)) return true;
  platform_.beep();
  return platform_.showMessage({uiString("名前を付けて保存"),
                                uiFormat("%1 は既に存在します。\r置き換えますか？", {target}),
                                {MessageAnswer::Yes, MessageAnswer::No},
                                MessageIcon::Exclamation,
                                MessageAnswer::No}) == MessageAnswer::Yes;
}

bool DocumentCommands::saveAs() {
  const std::optional<std::string> chosen = platform_.runFileDialog(
      {FileDialogKind::Save, uiString("名前を付けて保存"), proposedSavePath()});
  if (!chosen) return false;
  const std::string path = withDefaultExtension(*chosen);
  // The dialog asked about the name it gave, not about the one with the extension added.
  if (!mayReplace(*chosen, path)) return false;
  // A failed save has been reported; the document keeps its old path and stays unsaved.
  if (!saveCurrentTo(path)) return false;
  // From here on the document has a file of its own, even if it was new or imported, and save()
  // writes there without asking.
  origin_ = Origin::File;
  documentPath_ = path;
  importedFrom_.clear();
  preview_.setSaved(true);
  caption_ = "Marivel " + path;
  return true;
}

void DocumentCommands::exit() { platform_.requestClose(); }

bool DocumentCommands::mayClose() {
  if (preview_.document().saved()) return true;
  // No is the default: a stray Return keeps the work.
  return askAboutUnsaved(MARIVEL_TEXT("警告"),
                         MARIVEL_TEXT("\r\rまだ保存されていません。\rこのまま終了しますか？"),
                         {MessageAnswer::Yes, MessageAnswer::No}, MessageIcon::Exclamation,
                         MessageAnswer::No) == MessageAnswer::Yes;
}

void DocumentCommands::filesDropped(const std::vector<std::string>& paths) {
  // Only the first file counts; it is read before the save question is asked.
  if (paths.empty()) return;
  openOrOfferImport(paths.front(), true);
}

}  // namespace marivel
