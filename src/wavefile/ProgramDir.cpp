// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/ProgramDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "wavefile/WriteTarget.h"

namespace marivel {

namespace {

std::string withSeparator(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// A directory of this user's own that nobody else may write.
bool isPrivateDirectory(const std::string& dir) {
  struct stat info {};
  return ::lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Makes dir (mode 0700 when new) and tells whether it is private.
bool makePrivateDirectory(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return isPrivateDirectory(dir);
}

// The last resort, when no per-user directory can be had: one of this user's own under the
// temporary directory, made afresh when the usual name is taken by someone else.
std::string privateTemporaryDirectory() {
  std::error_code error;
  std::string base = std::filesystem::temp_directory_path(error).string();
  if (error || base.empty()) base = "/tmp";
  const std::string dir = withSeparator(base) + "marivel-" + std::to_string(::geteuid());
  if (makePrivateDirectory(dir)) return withSeparator(dir);
  std::string fresh = dir + "-XXXXXX";
  if (::mkdtemp(fresh.data()) != nullptr) return withSeparator(fresh);
  return withSeparator(dir);
}

// Whether others could replace our files in dir, or dir is reached only through a link that
// a writer would not follow.
bool othersMayReplaceFilesAt(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const WriteTarget place(dir);
  if (place.result().refusal == FileRefusal::ForeignLink) return true;
  struct stat info {};
  return place.result().ok &&
         ::fstatat(place.directory(), place.name().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
         othersMayReplaceFilesIn(info);
}

}  // namespace

std::string userDataDirectory() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return privateTemporaryDirectory();
  }
  std::error_code ignored;
  std::filesystem::create_directories(base, ignored);
  const std::string dir = withSeparator(base) + "marivel";
  if (makePrivateDirectory(dir)) return withSeparator(dir);
  return privateTemporaryDirectory();
}

std::string programDirectory() {
  if (const char* dir = std::getenv("MARIVEL_PROGRAM_DIR"); dir != nullptr && *dir != '\0') {
    if (!othersMayReplaceFilesAt(dir)) return withSeparator(dir);
    return userDataDirectory();
  }
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path dir = exe.parent_path();
    // An installed program (bin/ beside share/marivel/) keeps its files per user, even
    // where it could write beside itself.
    const bool installed = std::filesystem::exists(dir.parent_path() / "share" / "marivel", error);
    if (!installed && ::access(dir.c_str(), W_OK) == 0 && !othersMayReplaceFilesAt(dir.string()))
      return withSeparator(dir.string());
  }
  return userDataDirectory();
}

}  // namespace marivel
