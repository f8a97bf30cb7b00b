// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/PlayOnChange.h"
#include "text/UiText.h"

namespace marivel {

class MainForm;

// One item of the main menu: where it stands, what it shows and the command it runs.
struct MenuItem {
  std::string_view name = {};
  std::string_view parent = {};    // "MainMenu1" for the menus of the bar; an item can be a submenu
  std::string_view caption = {};   // Japanese, "&" marks the access key; "-" is a separator
  std::string_view shortcut = {};  // in Qt's portable key-sequence form, or empty
  int helpContext = 0;
  void (*run)(MainForm&) = nullptr;            // the command; none for menus and separators
  bool (*enabled)(const MainForm&) = nullptr;  // items that can be unavailable
  bool (*checked)(const MainForm&) = nullptr;  // items with a check mark
  // Items that name what they do now; an empty text shows the caption.
  std::string (*shownCaption)(const MainForm&) = nullptr;
  bool (*visible)(const MainForm&) = nullptr;  // items that are not always there
  // The group whose result the command makes stale, for play on change.
  TestGroup group = TestGroup::None;
};

// MainMenu1 in its order, one row an item (MainMenu.cpp). The Edit, View, Curve and Play
// menus, the recent files, Import, Export and the shortcuts other than F1 are ours. An item
// that other items name as their parent is a submenu; an empty caption is given by the
// window's state.
extern const std::span<const MenuItem> MainMenuItems;

// True when other items of MainMenuItems have name as their parent.
bool isSubmenu(std::string_view name);

// The item of MainMenuItems with that name, or nullptr.
const MenuItem* menuItemNamed(std::string_view name);

}  // namespace marivel
