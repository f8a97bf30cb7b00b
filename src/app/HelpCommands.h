// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <string_view>

#include "app/Controls.h"
#include "app/Platform.h"

namespace marivel {

// The Help menu, F1 and help asked on a control.
class HelpCommands {
 public:
  HelpCommands(Platform& platform, const ControlTable& controls);

  // Help asked on a control or menu item: the topic by the nearest enclosing non-zero
  // number, 0 for none.
  int helpTopicFor(std::string_view name) const;
  // F1 on a highlighted menu item, or (empty name) F1 outside a menu.
  void helpRequested(std::string_view menuItemName);
  // Help asked on a control (What's This): its topic, or nothing where there is none.
  void controlHelpRequested(std::string_view name);
  // A fresh box each time; the platform shows it modally and returns when it is closed.
  void showAbout() { platform_.showAbout(); }
  void showHelpContents() { showHelpTopic(0); }

 private:
  // Shows a topic of the help file (0: the contents), or tells the user why the file
  // cannot be read.
  void showHelpTopic(int topic);

  Platform& platform_;
  const ControlTable& controls_;
};

}  // namespace marivel
