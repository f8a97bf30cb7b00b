// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace marivel {

namespace {
constexpr const char* Key = "recentFiles";
}

RecentFiles::RecentFiles(Settings& settings) : settings_(settings), paths_(settings.list(Key)) {
  // A hand-edited store may hold more than the menu shows.
  if (paths_.size() > MaxFiles) paths_.resize(MaxFiles);
}

void RecentFiles::add(const std::string& path) {
  // The list is used from any working directory later on.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::string entry = error ? path : absolute.lexically_normal().string();
  std::erase(paths_, entry);
  paths_.insert(paths_.begin(), entry);
  if (paths_.size() > MaxFiles) paths_.resize(MaxFiles);
  settings_.setList(Key, paths_);
}

}  // namespace marivel
