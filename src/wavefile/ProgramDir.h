// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

namespace marivel {

// The program's directory with its trailing separator: MARIVEL_PROGRAM_DIR when set, else
// the directory of the executable when it is writable (a build tree, a portable copy) and
// not an installed bin/ beside share/marivel/, else the per-user data directory
// $XDG_DATA_HOME/marivel/, created on demand. The scratch file
// and NewFile.wav live there.
std::string programDirectory();

// The scratch file: programDir followed by "tmp.wav".
inline std::string scratchPathIn(const std::string& programDir) { return programDir + "tmp.wav"; }

}  // namespace marivel
