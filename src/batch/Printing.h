// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/MainForm.h"
#include "scripted/ScriptedPlatform.h"

namespace marivel::batch {

// The word of the answer verb for a message box answer: yes, no, cancel, ok, close.
const char* answerWord(MessageAnswer answer);

// The output line of a platform event; none for the close request, which the driver
// answers with the close query.
std::optional<std::string> eventLine(const PlatformEvent& event);

// The print line of a control or menu item: what applies to it. None for a name that is
// neither.
std::optional<std::string> controlLine(const MainForm& form, std::string_view name);

// The print line of the program's state.
std::string stateLine(const MainForm& form);

// The print line of the status bar and the window's comforts: the status texts, the play
// cursor's column, the names of undo and redo, the kept settings and the recent files.
std::string statusLine(const MainForm& form);

}  // namespace marivel::batch
