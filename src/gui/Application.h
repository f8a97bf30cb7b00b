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

}  // namespace marivel
