// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Another program on the clipboard, for the clipboard tests: "read PATH" writes the
// clipboard's audio/wav to PATH (status 2 when it holds none); "put PATH" puts the file there
// as audio/wav, says "ready" and serves it until it is ended.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) return 1;
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (std::strcmp(argv[1], "read") == 0) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasFormat("audio/wav")) return 2;
    if (!file.open(QIODevice::WriteOnly)) return 1;
    return file.write(data->data("audio/wav")) >= 0 ? 0 : 1;
  }
  if (!file.open(QIODevice::ReadOnly)) return 1;
  auto* data = new QMimeData;
  data->setData("audio/wav", file.readAll());
  QGuiApplication::clipboard()->setMimeData(data);
  std::puts("ready");
  std::fflush(stdout);
  return app.exec();
}
