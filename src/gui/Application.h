// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include "text/UiText.h"

namespace marivel {

// Names the program to the desktop once the QApplication exists, and has the window and Qt's
// own dialogs and buttons speak the language (Japanese as designed, whatever the locale);
// the window tests set it up the same way. No display name is set: the platform would
// append it to every window title.
void setUpApplication(Language language = Language::Japanese);

// Ends the process with status, once the window, the player and the QApplication are gone,
// without running the destructors of static objects: Qt Multimedia 6.4 closes its sound
// server connection in one of them, without the lock of that connection's own thread, and
// the two threads at times crash the exit there. What is written to the standard streams
// is flushed first.
[[noreturn]] void endProcess(int status);

}  // namespace marivel
