// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace marivel {

// Leaves the event loop once the first paint has reached the screen: the program's start-up
// can then be timed from outside as a whole process (bench/compare).
class QuitAfterFirstPaint final : public QObject {
 public:
  using QObject::QObject;

  // When the environment asks for it (MARIVEL_QUIT_AFTER_FIRST_PAINT set).
  static void installIfAsked(QApplication& app) {
    if (qEnvironmentVariableIsSet("MARIVEL_QUIT_AFTER_FIRST_PAINT"))
      app.installEventFilter(new QuitAfterFirstPaint(&app));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      // Queued: the whole window paints and flushes before the loop ends.
      quitting_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

}  // namespace marivel
