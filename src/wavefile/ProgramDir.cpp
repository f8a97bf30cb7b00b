// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/ProgramDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace marivel {

namespace {

std::string withSeparator(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string userDataDirectory() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.local/share";
  } else {
    base = "/tmp";
  }
  const std::string dir = withSeparator(base) + "marivel/";
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

}  // namespace

std::string programDirectory() {
  if (const char* dir = std::getenv("MARIVEL_PROGRAM_DIR"); dir != nullptr && *dir != '\0') {
    return withSeparator(dir);
  }
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path dir = exe.parent_path();
    // An installed program (bin/ beside share/marivel/) keeps its files per user, even
    // where it could write beside itself.
    const bool installed = std::filesystem::exists(dir.parent_path() / "share" / "marivel", error);
    if (!installed && ::access(dir.c_str(), W_OK) == 0) return withSeparator(dir.string());
  }
  return userDataDirectory();
}

}  // namespace marivel
