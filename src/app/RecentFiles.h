// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/Settings.h"

namespace marivel {

// The files last opened, imported or saved, newest first, kept in the settings across runs.
class RecentFiles {
 public:
  static constexpr std::size_t MaxFiles = 8;
  // How a file came in, and so how it is reopened.
  enum class Entry { Opened, Imported };

  explicit RecentFiles(Settings& settings);

  const std::vector<std::string>& paths() const { return paths_; }
  // How the file at place index (0-based, below paths().size()) came in last.
  Entry entry(std::size_t index) const;
  // path goes first (as an absolute path), once; the oldest beyond MaxFiles go.
  void add(const std::string& path, Entry entry = Entry::Opened);

 private:
  Settings& settings_;
  std::vector<std::string> paths_;
  // Those of paths_ that came in through Import. A list of their own, so that the list of
  // paths reads as it always has.
  std::vector<std::string> imported_;
};

}  // namespace marivel
