// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string>

#include "wavefile/FileResult.h"
#include "wavefile/ReadOnlyFile.h"

namespace marivel {

// The line that tells the user what went wrong with a file, for the end of a message box:
// "書き込めません: <path>: <why>", the system's error in the program's words.
std::string describeFileFailure(const FileResult& result);

// Why a file could not be read, in the chosen language, for the end of a message box.
std::string describeReadFailure(const ReadFailure& failure);

}  // namespace marivel
