// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <string>

#include "wavefile/FileResult.h"
#include "wavefile/WaveFormat.h"

namespace marivel {

// The scratch file of this running program, which holds the sound it plays. Each running
// program has its own: the first takes tmp.wav in the program directory, another one (that
// finds tmp.wav held) tmp-<pid>.wav there, removed when it ends. The file is held under an
// exclusive lock (flock) while the program runs, opened without following a symbolic link,
// and only a regular file of this user's is taken. Files of programs that ended without
// removing theirs are removed when the next program starts.
class ScratchFile {
 public:
  // programDir ends with a separator. The file is taken at once when it can be.
  explicit ScratchFile(std::string programDir);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // The file this program writes (tmp.wav until it has been taken by another).
  const std::string& path() const { return path_; }

  // Makes the file hold exactly the WAVE file of the sound. Takes the file first if it
  // could not be taken before.
  FileResult write(const WaveFormat& format, const std::uint8_t* bytes, std::uint32_t byteCount);

 private:
  // Opens and locks a file of ours; fd_ stays -1 when none can be had (errno kept).
  void take();
  bool takeName(const std::string& name, bool mustBeNew);

  std::string programDir_;
  std::string path_;
  int fd_ = -1;
  int takeError_ = 0;
  bool removeAtEnd_ = false;
};

}  // namespace marivel
