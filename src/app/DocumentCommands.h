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
#include "document/PreviewCycle.h"

namespace marivel {

// New, Open, Save, Save As, Exit, dropped files and the save question: the document's file,
// its path and the window caption that names it.
class DocumentCommands {
 public:
  // view shows a sound once it is opened. Every file opened or saved goes first in recent.
  DocumentCommands(Platform& platform, PreviewCycle& preview, RecentFiles& recent, SoundView& view);

  // Empty while the document has no path of its own (an imported sound).
  const std::string& documentPath() const { return documentPath_; }
  const std::string& caption() const { return caption_; }
  const std::string& programDir() const { return programDir_; }
  // The file last chosen in the open dialog (its initial file name next time).
  const std::string& lastOpenPath() const { return lastOpenPath_; }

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
  void save();
  // True when the sound was saved; false when cancelled or the save failed.
  bool saveAs();
  void exit();
  // The window may close: saved, or the user says to close all the same.
  bool mayClose();
  void filesDropped(const std::vector<std::string>& paths);
  // Saves that failed since the start (each was reported to the user).
  int failedSaves() const { return failedSaves_; }
  // The save question when the document is unsaved: true when the user may go on.
  bool askToSaveChanges();
  // The sound becomes the current one as a changed document with no path yet, shown by name
  // in the caption and the save questions; Save then asks for a path.
  void adoptSoundWithoutPath(SoundSlot sound, std::string name);

  // A sound read from path; on a refusal the user is told why. Reading past the format
  // check discards what was built.
  std::optional<SoundSlot> readSoundFile(const std::string& path);
  // The open dialog, then the chosen file read into the built slot.
  bool chooseSoundFile(const std::string& title);

 private:
  // The beep, then a question about the unsaved document, its name before question; caption
  // and question are the Japanese texts, shown in the chosen language.
  MessageAnswer askAboutUnsaved(const char* caption, const char* question,
                                std::vector<MessageAnswer> buttons, MessageIcon icon);
  bool readIntoBuilt(const std::string& path);
  void takeOverOpened(const std::string& path);
  // The built sound becomes the document: committed with its format, shown, no undo.
  void takeBuiltAsDocument();
  // The path, or the name of a document that has none yet.
  const std::string& documentName() const;
  bool saveCurrentTo(const std::string& target);

  Platform& platform_;
  PreviewCycle& preview_;
  RecentFiles& recent_;
  SoundView& view_;
  bool newDocumentRequested_ = false;
  std::string programDir_;
  std::string documentPath_;
  std::string untitledName_;
  std::string lastOpenPath_;
  int failedSaves_ = 0;
  std::string caption_ = "Marivel";
};

}  // namespace marivel
