// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Marks a text the user sees where it is written, for the translation catalogue, without
// translating it there: the code that shows it passes it through uiText().
#define MARIVEL_TEXT(text) text

namespace marivel {

// The language of the texts the user sees: Japanese as designed, English on request.
enum class Language { Japanese, English };

// Chosen once at start, before any text is made.
void setLanguage(Language language);
Language language();

// The language of a code ("ja", "en"), or none for another code.
std::optional<Language> languageNamed(std::string_view code);
std::string_view languageCode(Language language);

// A Japanese text the user sees, in the chosen language. A text without a translation
// stays as it is.
std::string_view uiText(std::string_view japanese);
inline std::string uiString(std::string_view japanese) { return std::string(uiText(japanese)); }
// A Japanese pattern in the chosen language with %1, %2, ... replaced by the values, so that
// a translation can put them where its sentence needs them.
std::string uiFormat(std::string_view japanesePattern, std::initializer_list<std::string> values);

}  // namespace marivel
