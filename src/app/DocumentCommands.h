// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Platform.h"
#include "app/RecentFiles.h"
#include "app/SoundView.h"
#include "audioio/SoundImport.h"
#include "document/PreviewCycle.h"

namespace marivel {

// New, Open, Save, Save As, Exit, dropped files and the save question: the document's file,
// its path and the window caption that names it.
class DocumentCommands {
 public:
  // view shows a sound once it is opened. Every file opened, imported or saved goes first in
  // recent.
  DocumentCommands(Platform& platform, PreviewCycle& preview, RecentFiles& recent, SoundView& view);

  // The document's file; for a new document NewFile.wav in the program's directory, a name
  // only (nothing is written there unasked) until it is saved; empty for an imported sound.
  const std::string& documentPath() const { return documentPath_; }
  const std::string& caption() const { return caption_; }
  const std::string& programDir() const { return programDir_; }
  // The file an imported document came from; empty for any other.
  const std::string& importedFrom() const { return importedFrom_; }
  // The name of the document's file without its folder and extension, the title an export
  // gives: its own file's, or the source's of an imported sound; empty for a new document.
  std::string fileTitle() const;
  // The file last chosen in the open dialog (its initial file name next time).
  const std::string& lastOpenPath() const { return lastOpenPath_; }
  // Where a save dialog starts: the document's own file, or NewFile.wav in the folder
  // dialogs start in while it has none (new, or imported).
  std::string proposedSavePath() const;

  // At start-up: the program's directory and its scratch file.
  void start();
  // The path of a new document: NewFile.wav in the program's directory.
  void startNewDocument();
  // Opens the file named on the command line.
  void openAtStart(const std::string& path);

  // After the save question, asks the form to put every part of the window back as for a
  // new document: the form takes the request once the command has run.
  void newDocument();
  bool takeNewDocumentRequest() { return std::exchange(newDocumentRequested_, false); }
  void open();
  // Opens path as Open opens the file chosen in its dialog.
  void openFile(const std::string& path);
  // Saves to the document's own file; a document without one asks for a name as Save As.
  void save();
  // True when the sound was saved; false when cancelled, refused or the save failed.
  bool saveAs();
  void exit();
  // The window may close: saved, or the user says to close all the same.
  bool mayClose();
  void filesDropped(const std::vector<std::string>& paths);
  // Saves that failed since the start (each was reported to the user).
  int failedSaves() const { return failedSaves_; }
  // The save question when the document is unsaved: true when the user may go on.
  bool askToSaveChanges();
  // The sound Import read from path becomes the current one, as a changed document with no
  // path yet, shown by the source's name in the caption and the save questions; the user
  // is told what Import changed to make it fit.
  void adoptImport(const std::string& path, ImportedSound sound);

  // The open dialog with title; the chosen file, none when cancelled.
  std::optional<std::string> chooseFileToRead(const std::string& title);
  // A sound read from path as mixing takes it: by the reader, or through Import when the
  // reader refuses the file but Import reads it. On a refusal the user is told why. Reading
  // past the format check discards what was built.
  std::optional<SoundSlot> readMixableSound(const std::string& path);

 private:
  enum class Origin { New, Imported, File };

  // The beep, then a question about the unsaved document, its name before question; caption
  // and question are the Japanese texts, shown in the chosen language.
  MessageAnswer askAboutUnsaved(const char* caption, const char* question,
                                std::vector<MessageAnswer> buttons, MessageIcon icon,
                                std::optional<MessageAnswer> defaultButton = {});
  // The reader's sound of path. A file the reader refuses (no WAVE file, or one of another
  // format) but Import reads goes to importable, with no word to the user; any other
  // failure gets the reader's message.
  std::optional<SoundSlot> readSound(const std::string& path,
                                     std::optional<ImportedSound>& importable);
  // Reads path and makes it the document: a file the reader takes is opened, one that only
  // Import reads is imported when the user says so. saveQuestionAfter: the save question
  // comes once the file was read (a drop).
  void openOrOfferImport(const std::string& path, bool saveQuestionAfter);
  bool askToImport(const std::string& path);
  void takeOverOpened(const std::string& path);
  // The built sound becomes the document: committed with its format, shown, no undo.
  void takeBuiltAsDocument();
  // The path, or the name of a document that has none yet.
  std::string documentName() const;
  // False when the user does not want target, a name the dialog did not ask about, replaced.
  bool mayReplace(const std::string& chosen, const std::string& target);
  bool saveCurrentTo(const std::string& target);

  Platform& platform_;
  PreviewCycle& preview_;
  RecentFiles& recent_;
  SoundView& view_;
  bool newDocumentRequested_ = false;
  std::string programDir_;
  Origin origin_ = Origin::New;
  std::string documentPath_;
  std::string importedFrom_;
  std::string lastOpenPath_;
  int failedSaves_ = 0;
  std::string caption_ = "Marivel";
};

}  // namespace marivel
