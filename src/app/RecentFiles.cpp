// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace marivel {

namespace {
constexpr const char* Key = "recentFiles";
constexpr const char* ImportedKey = "recentImports";

bool holds(const std::vector<std::string>& list, const std::string& path) {
  return std::find(list.begin(), list.end(), path) != list.end();
}
}  // namespace

RecentFiles::RecentFiles(Settings& settings) : settings_(settings), paths_(settings.list(Key)) {
  // A hand-edited store may hold more than the menu shows.
  if (paths_.size() > MaxFiles) paths_.resize(MaxFiles);
  // A program that knows no imports may have changed the list of paths since.
  for (const std::string& path : settings.list(ImportedKey))
    if (holds(paths_, path) && !holds(imported_, path)) imported_.push_back(path);
}

RecentFiles::Entry RecentFiles::entry(std::size_t index) const {
  return index < paths_.size() && holds(imported_, paths_[index]) ? Entry::Imported : Entry::Opened;
}

void RecentFiles::add(const std::string& path, Entry entry) {
  // The list is used from any working directory later on.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::string name = error ? path : absolute.lexically_normal().string();
  std::erase(paths_, name);
  std::erase(imported_, name);
  paths_.insert(paths_.begin(), name);
  if (entry == Entry::Imported) imported_.push_back(name);
  if (paths_.size() > MaxFiles) {
    paths_.resize(MaxFiles);
    std::erase_if(imported_, [this](const std::string& p) { return !holds(paths_, p); });
  }
  settings_.setList(Key, paths_);
  settings_.setList(ImportedKey, imported_);
}

}  // namespace marivel
