// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "text/UiText.h"

#include <algorithm>

#include "text/TranslationTable.h"

namespace marivel {

namespace {

// Holds the one language shared by the whole program and looks up texts for it, with the Japanese
// text itself as the key. uiFormat() translates its pattern through uiText() first and fills in
// the values afterwards.
Language chosen = Language::Japanese;

}  // namespace

void setLanguage(Language language) { chosen = language; }
Language language() { return chosen; }

std::optional<Language> languageNamed(std::string_view code) {
  if (code == "ja") return Language::Japanese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

std::string_view languageCode(Language language) {
  return language == Language::English ? "en" : "ja";
}

std::string_view uiText(std::string_view japanese) {
  if (chosen == Language::Japanese) return japanese;
  // The table is sorted by its Japanese texts.
  const Translation* end = EnglishTexts + EnglishTextCount;
  const Translation* it =
      std::lower_bound(EnglishTexts, end, japanese,
                       [](const Translation& t, std::string_view s) { return t.source < s; });
  // lower_bound gives the first source not less than the text, which may be a different one.
  if (it == end || it->source != japanese) return japanese;
  return it->translation;
}

std::string uiFormat(std::string_view japanesePattern, std::initializer_list<std::string> values) {
  const std::string_view pattern = uiText(japanesePattern);
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const std::size_t index = std::size_t(next - '1');
    // Values {"a", "b"} turn "%2/%1" into "b/a". A "%" without a matching value stays as written,
    // and "%10" is value 1 followed by "0". Inserted values are not scanned again.
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
      text += values.begin()[index];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace marivel
