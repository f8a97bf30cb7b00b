// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>
#include <string_view>

namespace marivel {

// Files of ours that a running program holds carry an exclusive lock (flock) for as long as
// it needs them; one that nobody holds any more was left by a program that ended early.

// Takes the exclusive lock on fd (waiting for it unless wait is false) and tells whether the
// file still has a name: a cleaner may have removed it between its creation and the lock.
bool holdFile(int fd, bool wait);

// Removes the regular files of this user's in dir whose names match and that nobody holds.
void removeAbandonedFiles(const std::string& dir, bool (*matches)(std::string_view name));
// The same in the directory that the descriptor dir (which may be an O_PATH one) is.
void removeAbandonedFiles(int dir, bool (*matches)(std::string_view name));

}  // namespace marivel
