// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace marivel {

// The help window: the help file in a text browser with back, forward and contents
// buttons. One viewer serves the whole program; it never keeps the program running after
// the main window has closed.
class HelpViewer final : public QWidget {
 public:
  static HelpViewer& instance();

  // Shows the help file at a topic (0: the contents) and brings the window to the front.
  void showTopic(int topic);

  QTextBrowser* browser() const { return browser_; }

 private:
  HelpViewer();

  QTextBrowser* browser_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* contents_;
};

}  // namespace marivel
