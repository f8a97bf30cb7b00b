// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The menus' access keys: within one menu no two items share a key, in either language, so
// that Alt and the key always reaches the one item it names.
#include <gmock/gmock.h>

#include <cctype>
#include <map>
#include <string>

#include "app/Menu.h"
#include "text/UiText.h"

namespace marivel {
namespace {

// The key after the caption's "&", upper-cased; 0 when it has none ("&&" is a plain "&").
char accessKey(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return char(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

TEST(MenuAccessKeys, NoTwoItemsOfAMenuShareAKey) {
  for (const Language language : {Language::Japanese, Language::English}) {
    setLanguage(language);
    std::map<std::pair<std::string_view, char>, std::string_view> taken;
    for (const MenuItem& item : MainMenuItems) {
      const char key = accessKey(uiString(item.caption));
      if (key == 0) continue;
      const auto [at, inserted] = taken.try_emplace({item.parent, key}, item.name);
      EXPECT_TRUE(inserted) << (language == Language::English ? "English: " : "Japanese: ")
                            << item.name << " and " << at->second << " in " << item.parent
                            << " share " << key;
    }
  }
  setLanguage(Language::Japanese);
}

}  // namespace
}  // namespace marivel
