// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// An empty main window with the client area of Marivel's, and nothing else; with
// MARIVEL_YARDSTICK_TEXT set, the client area is one label in the window's face showing that
// text, which is what any window with text pays for its fonts.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QWidget>

#include "gui/QuitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  QWidget* client = nullptr;
  if (qEnvironmentVariableIsSet("MARIVEL_YARDSTICK_TEXT")) {
    auto* label = new QLabel(qEnvironmentVariable("MARIVEL_YARDSTICK_TEXT"), &window);
    QFont font(QStringLiteral("Ume P Gothic"));
    font.setPixelSize(12);
    label->setFont(font);
    client = label;
  } else {
    client = new QWidget(&window);
  }
  client->setFixedSize(464, 321);
  window.setCentralWidget(client);
  marivel::QuitAfterFirstPaint::installIfAsked(app);
  window.show();
  return QApplication::exec();
}
