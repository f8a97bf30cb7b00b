// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QWidget>

class QLabel;

namespace marivel {

// A title bar drawn as the top of a frameless window: the program icon, the window's title,
// then minimise (when asked for) and close. Dragging it moves the window; it offers no
// maximise, and a double click on it does nothing.
class TitleBar final : public QWidget {
 public:
  TitleBar(QWidget& window, bool minimise);

  static constexpr const char* Name = "WaylandTitleBar";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showTitle();

  QWidget& window_;
  QLabel* title_;
};

}  // namespace marivel
