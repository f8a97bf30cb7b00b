// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <functional>
#include <string>

#include "wavefile/ByteSink.h"
#include "wavefile/FileResult.h"

namespace marivel {

// Puts the content that write produces at target so that a failure at any point leaves the
// old file whole: write fills a temporary file beside the file (".marivel-save-XXXXXX"),
// which is synced and renamed over it. Symbolic links on the way are followed as WriteTarget
// allows and the file they name is replaced; an existing file keeps its permission bits (and
// owner and group where the system allows). Refused, and left as they are: a file the user
// may not write, a file that is not a regular file, a file with several hard links, a path
// through another user's link in a folder that others can write. Temporary files of earlier saves
// that were cut short (no process holds them any more) are removed beside the file.
// write returns false when a write failed.
FileResult replaceFile(const std::string& target, const std::function<bool(ByteSink&)>& write);

// The prefix of the temporary files replaceFile leaves only when it is cut short.
inline constexpr char ReplacementPrefix[] = ".marivel-save-";

}  // namespace marivel
