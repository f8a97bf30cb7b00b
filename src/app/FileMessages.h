// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

#include "wavefile/FileResult.h"

namespace marivel {

// The line that tells the user what went wrong with a file, for the end of a message box:
// "書き込めません: <path>: <the system's reason>".
std::string describeFileFailure(const FileResult& result);

}  // namespace marivel
