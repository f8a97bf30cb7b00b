// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// About box and help handlers of the main window.
#include <algorithm>

#include "app/HelpFile.h"
#include "app/Menu.h"
#include "app/TForm1.h"

namespace marivel {

namespace {

const MenuItem* findMenuItem(std::string_view name) {
  const auto it = std::find_if(MainMenuItems.begin(), MainMenuItems.end(),
                               [name](const MenuItem& item) { return item.name == name; });
  return it == MainMenuItems.end() ? nullptr : &*it;
}

}  // namespace

// A fresh box each time; the platform shows it modally and returns when it is closed.
void TForm1::About1Click() { platform_.showAbout(); }

void TForm1::Contents1Click() { showHelpTopic(0); }

int TForm1::helpTopicFor(std::string_view name) const {
  if (const MenuItem* item = findMenuItem(name)) return item->helpContext;
  // Up through the containers; the table is small and its parents form no cycle, but the
  // walk is bounded all the same.
  const Control* control = controls.find(name);
  for (std::size_t depth = 0; control != nullptr && depth < controls.all().size(); ++depth) {
    if (control->helpContext != 0) return control->helpContext;
    control = controls.find(control->parent);
  }
  return 0;
}

void TForm1::helpRequested(std::string_view menuItemName) {
  const MenuItem* item = findMenuItem(menuItemName);
  showHelpTopic(item != nullptr ? item->helpContext : 0);
}

void TForm1::controlHelpRequested(std::string_view name) {
  if (const int topic = helpTopicFor(name)) showHelpTopic(topic);
}

void TForm1::showHelpTopic(int topic) {
  const std::string path = helpFilePath();
  if (const std::string problem = helpFileProblem(path); !problem.empty()) {
    showFailure(path + "\r\rヘルプファイルを読めないため、ヘルプを表示できません。\r" + problem);
    return;
  }
  platform_.showHelp(topic);
}

}  // namespace marivel
