// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace marivel {

// The step of a file operation that failed.
enum class FileStep : std::uint8_t {
  None,
  Open,    // opening an existing file (to write it in place, or to check that it may be written)
  Create,  // creating a file, or the temporary file of a replacement
  Write,
  Sync,
  Rename,
  FollowLink,
  Refuse,  // a target that is refused whatever the permissions say (see refusal)
};

// Why a target was refused without trying (with the step Refuse, or FollowLink for a link).
enum class FileRefusal : std::uint8_t {
  None,
  NotRegularFile,  // a directory, a named pipe, a device
  SeveralNames,    // a file with more than one hard link: replacing it would split them
  ForeignLink,     // another user's symbolic link in a folder that others can write
};

// The outcome of a file operation: ok, or what failed, on which file, and why. Callers word
// the message; this library never does.
struct FileResult {
  bool ok = true;
  FileStep step = FileStep::None;
  std::string path;
  int errorNumber = 0;  // errno of the failed call; 0 for a refusal
  FileRefusal refusal = FileRefusal::None;

  static FileResult failed(FileStep step, std::string path, int errorNumber) {
    return {false, step, std::move(path), errorNumber, FileRefusal::None};
  }
  static FileResult refused(std::string path, FileRefusal refusal) {
    return {false, FileStep::Refuse, std::move(path), 0, refusal};
  }
};

}  // namespace marivel
