// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/HelpCommands.h"

#include "app/FileMessages.h"
#include "app/HelpFile.h"
#include "app/Menu.h"
#include "app/Messages.h"
#include "text/UiText.h"

namespace marivel {

HelpCommands::HelpCommands(Platform& platform, const ControlTable& controls)
    : platform_(platform), controls_(controls) {}

int HelpCommands::helpTopicFor(std::string_view name) const {
  if (const MenuItem* item = menuItemNamed(name)) return item->helpContext;
  // Up through the containers; the table is small and its parents form no cycle, but the
  // walk is bounded all the same.
  const Control* control = controls_.find(name);
  for (std::size_t depth = 0; control != nullptr && depth < controls_.all().size(); ++depth) {
    if (control->helpContext != 0) return control->helpContext;
    control = controls_.find(control->parent);
  }
  return 0;
}

void HelpCommands::helpRequested(std::string_view menuItemName) {
  const MenuItem* item = menuItemNamed(menuItemName);
  showHelpTopic(item != nullptr ? item->helpContext : 0);
}

void HelpCommands::controlHelpRequested(std::string_view name) {
  if (const int topic = helpTopicFor(name)) showHelpTopic(topic);
}

void HelpCommands::showHelpTopic(int topic) {
  const std::string path = helpFilePath();
  if (const ReadFailure problem = helpFileProblem(path); problem.failed()) {
    showFailure(platform_,
                path + uiString("\r\rヘルプファイルを読めないため、ヘルプを表示できません。\r") +
                    describeReadFailure(problem));
    return;
  }
  platform_.showHelp(topic);
}

}  // namespace marivel
