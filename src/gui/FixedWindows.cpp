// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/FixedWindows.h"

#include <QEvent>
#include <QWidget>

namespace marivel {

void undoMaximiseLeftOut(QWidget& window, const QEvent& event) {
  if (event.type() != QEvent::WindowStateChange ||
      window.windowFlags() & Qt::WindowMaximizeButtonHint)
    return;
  if (window.windowState() & Qt::WindowMaximized)
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
}

}  // namespace marivel
