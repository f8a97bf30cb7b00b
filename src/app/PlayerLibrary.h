// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

namespace marivel {

// Why the player library cannot be had: its file (found by checkLibraryFile), the dynamic
// loader's refusal, or a library without the player's entry point.
enum class PlayerLibraryProblem {
  None,
  Missing,
  NotRegularFile,
  Unreadable,
  NotLibrary,  // no ELF file of this system's word size and byte order
  Truncated,   // its program headers or a segment reach beyond the end of the file
  NotLoaded,
  NoEntry,
};

// Checks the file of a shared library before the dynamic loader maps it: a regular file that
// holds an ELF header and program headers whose every segment lies within the file. The
// loader maps a truncated library past the end of its file, and the first touch of that
// page ends the program (SIGBUS). Never waits on a FIFO. Answers None or Missing…Truncated.
PlayerLibraryProblem checkLibraryFile(const std::string& path);

}  // namespace marivel
