// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

namespace marivel {

// Names the program to the desktop once the QApplication exists, and has Qt's own dialogs
// and buttons speak Japanese with the rest of the window, whatever the locale; the window
// tests set it up the same way. No display name is set: the platform would append it to
// every window title.
void setUpApplication();

}  // namespace marivel
