// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// An empty main window with the client area of Marivel's, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include "app/qt/QuitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  auto* client = new QWidget(&window);
  client->setFixedSize(464, 321);
  window.setCentralWidget(client);
  marivel::QuitAfterFirstPaint::installIfAsked(app);
  window.show();
  return QApplication::exec();
}
