// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

#include "app/Platform.h"
#include "audioio/SoundExport.h"
#include "audioio/SoundImport.h"
#include "document/PreviewCycle.h"

namespace marivel {

class DocumentCommands;

// Import of any audio file as a new document without a path, and export of the current
// sound to other formats, beside the WAV files that Open and Save read and write.
class ImportExport {
 public:
  ImportExport(DocumentCommands& documents, const PreviewCycle& preview, Platform& platform);

  // File → Import: the save question, the open dialog, then importFile's reading.
  void importChosenFile();
  // Reads path; on success it becomes the current, unsaved sound without a path and the
  // user is told what was changed to make it fit. On failure nothing changes. False when
  // the save question was cancelled or the file could not be imported.
  bool importFile(const std::string& path);
  // File → Export: the export dialog, then exportTo.
  void exportChosenFile();
  // Writes the current sound to path; the document and its saved state stay as they are.
  // False (after telling the user) when it failed.
  bool exportTo(const std::string& path, const ExportSettings& settings);

  // How many imports and exports have failed so far.
  int failures() const { return failures_; }

 private:
  bool readAndAdopt(const std::string& path);
  void reportFailure(const std::string& text);

  DocumentCommands& documents_;
  const PreviewCycle& preview_;
  Platform& platform_;
  std::string lastImportPath_;  // the open dialog's initial name next time
  ExportSettings lastSettings_;
  int failures_ = 0;
};

// What the user is told after an import: the changes made to the sound, or an empty text
// when it came through as it was.
std::string importNotice(const std::string& path, const ImportedSound& sound);
// Why an import failed, for the failure box.
std::string importFailureText(const std::string& path, const ImportResult& result);
// Why an export failed, for the failure box: the audio library's own words, where it gave
// any, only as a quoted detail after the program's.
std::string exportFailureText(const std::string& path, const ExportResult& result);
// The document's name while it has no path of its own.
std::string importedName(const std::string& path);

}  // namespace marivel
