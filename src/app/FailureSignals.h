// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

namespace marivel {

// A write beyond the file size limit (SIGXFSZ) or into a closed pipe (SIGPIPE) fails with
// EFBIG or EPIPE instead of ending the program, so that it is reported like any other
// failed write and no unsaved work is lost. Call once at the start of a program.
void ignoreSignalsOfFailedWrites();

}  // namespace marivel
