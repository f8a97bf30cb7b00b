// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

namespace marivel {

// The program's directory with its trailing separator: MARIVEL_PROGRAM_DIR when set, else
// the directory of the executable when it is writable (a build tree, a portable copy) and
// not an installed bin/ beside share/marivel/, else the per-user data directory
// $XDG_DATA_HOME/marivel/ (or ~/.local/share/marivel/), created on demand. The scratch file
// and NewFile.wav live there. A directory where other users may replace our files (see
// othersMayReplaceFilesIn), or that a writer would reach only through a link it does not
// follow (see mayFollowLink), is never taken; without a per-user
// directory a private one (mode 0700) under the temporary directory is used.
std::string programDirectory();

// The per-user data directory that an installed program uses: $XDG_DATA_HOME/marivel/ or
// ~/.local/share/marivel/ (mode 0700 when made), else a private one of this user's under
// the temporary directory.
std::string userDataDirectory();

}  // namespace marivel
