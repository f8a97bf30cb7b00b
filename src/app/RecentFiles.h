// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/Settings.h"

namespace marivel {

// The files last opened or saved, newest first, kept in the settings across runs.
class RecentFiles {
 public:
  static constexpr std::size_t MaxFiles = 8;

  explicit RecentFiles(Settings& settings);

  const std::vector<std::string>& paths() const { return paths_; }
  // path goes first (as an absolute path), once; the oldest beyond MaxFiles go.
  void add(const std::string& path);

 private:
  Settings& settings_;
  std::vector<std::string> paths_;
};

}  // namespace marivel
