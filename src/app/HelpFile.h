// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

#include "wavefile/ReadOnlyFile.h"

namespace marivel {

// The help file: MARIVEL_HELP_FILE when set; else the first that exists of the installed
// copy (<prefix>/share/marivel/ beside <prefix>/bin/), the build tree's copy (help/ beside
// bin/) and a copy in help/ inside the program's own folder; when none exists, the path of
// the installed copy, so that the message about it names where it belongs.
std::string helpFilePath();

// Why the file cannot be read as the help file; nothing failed when it can. A named pipe
// or a device is refused here, before the viewer opens it.
ReadFailure helpFileProblem(const std::string& path);

}  // namespace marivel
