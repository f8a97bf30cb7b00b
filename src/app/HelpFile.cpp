// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/HelpFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "text/UiText.h"

namespace marivel {

// Finds the help file and tells why it cannot be read. The path from helpFilePath may name a file
// that is not there, so it goes through helpFileProblem before the help is shown.
std::string helpFilePath() {
  // An empty variable counts as unset; a set one is returned without a look at the disk.
  if (const char* file = std::getenv("MARIVEL_HELP_FILE"); file != nullptr && *file != '\0') {
    return file;
  }
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path dir = exe.parent_path();
  // The manual in the language of the window.
  const char* name = language() == Language::English ? "marivel.en.html" : "marivel.html";
  // For a program in /usr/bin the first is /usr/share/marivel/marivel.html.
  const std::filesystem::path candidates[] = {
      dir.parent_path() / "share" / "marivel" / name,
      dir.parent_path() / "help" / name,
      dir / "help" / name,
  };
  for (const auto& candidate : candidates) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
  }
  return candidates[0].string();
}

ReadFailure helpFileProblem(const std::string& path) {
  // The empty path of a failed read_symlink is reported as a missing file.
  if (path.empty()) return {ENOENT, ReadRefusal::None};
  return ReadOnlyFile(path).failure();
}

}  // namespace marivel
