// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/HelpFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "text/UiText.h"

namespace marivel {

std::string helpFilePath() {
  if (const char* file = std::getenv("MARIVEL_HELP_FILE"); file != nullptr && *file != '\0') {
    return file;
  }
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path dir = exe.parent_path();
  // The manual in the language of the window.
  const char* name = language() == Language::English ? "marivel.en.html" : "marivel.html";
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

std::string helpFileProblem(const std::string& path) {
  struct stat info {};
  if (path.empty()) return std::strerror(ENOENT);
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  // Checked before opening: opening a pipe for reading would wait for a writer.
  if (!S_ISREG(info.st_mode)) return std::strerror(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

}  // namespace marivel
