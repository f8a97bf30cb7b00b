// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <string_view>

#include "text/UiText.h"

namespace marivel {

struct MenuItem {
  std::string_view name;
  std::string_view parent;    // "MainMenu1" for the menus of the bar; an item can be a submenu
  std::string_view caption;   // Japanese, "&" marks the access key; "-" is a separator
  std::string_view shortcut;  // in Qt's portable key-sequence form, or empty
  int helpContext;
};

// MainMenu1 in its order. The Edit and View menus, Import, Export and the shortcuts other than
// F1 are ours.
inline constexpr std::array<MenuItem, 21> MainMenuItems{{
    {"File1", "MainMenu1", MARIVEL_TEXT("ﾌｧｲﾙ(&F)"), "", 0},
    {"New1", "File1", MARIVEL_TEXT("新規作成(&N)"), "Ctrl+N", 19},
    {"Open1", "File1", MARIVEL_TEXT("開く(&O)"), "Ctrl+O", 20},
    {"K1", "File1", MARIVEL_TEXT("上書き保存(&S)"), "Ctrl+S", 21},
    {"SaveAs1", "File1", MARIVEL_TEXT("名前を付けて保存(&A)"), "Ctrl+Shift+S", 22},
    {"N3", "File1", "-", "", 0},
    {"Import1", "File1", MARIVEL_TEXT("取り込み(&I)…"), "Ctrl+I", 39},
    {"Export1", "File1", MARIVEL_TEXT("書き出し(&E)…"), "Ctrl+E", 40},
    {"N1", "File1", "-", "", 0},
    {"Exit1", "File1", MARIVEL_TEXT("終了(&X)"), "Ctrl+Q", 24},
    {"Edit1", "MainMenu1", MARIVEL_TEXT("編集(&E)"), "", 0},
    {"Undo1", "Edit1", MARIVEL_TEXT("元に戻す(&U)"), "Ctrl+Z", 37},
    {"Redo1", "Edit1", MARIVEL_TEXT("やり直し(&R)"), "Ctrl+Y; Ctrl+Shift+Z", 38},
    {"View1", "MainMenu1", MARIVEL_TEXT("表示(&V)"), "", 0},
    {"Language1", "View1", "言語 / Language", "", 0},
    {"Japanese1", "Language1", "日本語", "", 0},
    {"English1", "Language1", "English", "", 0},
    {"Help1", "MainMenu1", MARIVEL_TEXT("ﾍﾙﾌﾟ(&H)"), "", 0},
    {"Contents1", "Help1", MARIVEL_TEXT("目次"), "F1", 0},
    {"N2", "Help1", "-", "", 0},
    {"About1", "Help1", MARIVEL_TEXT("ﾊﾞｰｼﾞｮﾝ情報(&A)"), "", 0},
}};

// The item of MainMenuItems with that name, or nullptr.
constexpr const MenuItem* menuItemNamed(std::string_view name) {
  for (const MenuItem& item : MainMenuItems) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace marivel
