// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "text/UiText.h"

namespace marivel {

// The language the window starts in: "--lang CODE" among the arguments (taken out of them),
// else MARIVEL_LANG, else the one chosen in the menu last time, else Japanese whatever
// the locale. An unknown code counts as none.
Language startLanguage(std::vector<std::string>& arguments);

// Keeps the language chosen in the menu for the next start.
void saveLanguage(Language language);

// Has the logic and the Qt layer speak the language; call after the QApplication exists
// and before any window is made (again to change it for the windows made after).
void installTranslations(Language language);

// A Japanese text of the logic as the window shows it, in the chosen language.
QString shownText(std::string_view japanese);

}  // namespace marivel
