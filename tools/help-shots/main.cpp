// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Takes the help file's pictures of the real window:
//   marivel-help-shots OUTDIR NAME...   writes OUTDIR/NAME.png for each name
// Run on the offscreen platform, with the program directory set to a scratch folder and
// MARIVEL_LANG to the language of the pictures.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/AboutBox.h"
#include "gui/DetailWindow.h"
#include "gui/ExportDialog.h"
#include "gui/Language.h"
#include "gui/MainWindow.h"

namespace {

using marivel::MainWindow;

// The part of the client area that the named controls cover together.
QPixmap clientPart(MainWindow& window, std::initializer_list<const char*> names) {
  QRect area;
  for (const char* name : names) area |= window.control(name)->geometry();
  return window.clientArea()->grab(area);
}

QPixmap aboutBox(MainWindow& window) {
  marivel::AboutBox box(&window);
  box.show();
  const QPixmap picture = box.grab();
  box.close();
  return picture;
}

// The detail view close enough to show the waves, with the selection over part of it.
QPixmap detailView(MainWindow& window) {
  marivel::MainForm& form = window.form();
  form.mouse("Image1", marivel::MouseAction::Down, 200, 50, marivel::MouseButton::Left);
  form.mouse("Image1", marivel::MouseAction::Move, 212, 50, marivel::MouseButton::None);
  form.mouse("Image1", marivel::MouseAction::Up, 212, 50, marivel::MouseButton::Left);
  form.menu("DetailView1");
  window.sync();
  marivel::DetailWindow* detail = window.detailWindow();
  detail->resize(640, 300);
  QApplication::processEvents();
  for (int i = 0; i < 5; ++i) form.detail().zoomIn(form.detail().width() / 2);
  window.sync();
  QApplication::processEvents();
  const QPixmap picture = detail->grab();
  form.menu("DetailView1");
  window.sync();
  return picture;
}

QPixmap exportDialog(MainWindow& window) {
  marivel::ExportDialog dialog(
      {marivel::uiString("書き出し"), marivel::writableExportFormats(), {}, ""}, &window);
  dialog.show();
  const QPixmap picture = dialog.grab();
  dialog.close();
  return picture;
}

// Saves the pictures named as OUTDIR/<name>.png; 1 when one is unknown or cannot be written.
int takeShots(MainWindow& window, const QString& outDir, const char* program,
              const std::vector<std::string>& names) {
  const std::map<std::string, std::function<QPixmap()>> shots{
      {"window", [&] { return window.grab(); }},
      {"overview",
       [&] {
         return clientPart(window, {"SpeedButton3", "Panel2", "SpeedButton2", "ScrollBar1"});
       }},
      {"edit", [&] { return window.control("GroupBox1")->grab(); }},
      {"length", [&] { return window.control("GroupBox2")->grab(); }},
      {"format", [&] { return window.control("GroupBox3")->grab(); }},
      {"info", [&] { return window.control("Panel1")->grab(); }},
      {"about", [&] { return aboutBox(window); }},
      {"detail", [&] { return detailView(window); }},
      {"export", [&] { return exportDialog(window); }},
  };
  int status = 0;
  for (const std::string& name : names) {
    const auto shot = shots.find(name);
    if (shot == shots.end()) {
      std::fprintf(stderr, "%s: no picture named %s\n", program, name.c_str());
      status = 1;
      continue;
    }
    const QString path = outDir + QLatin1Char('/') + QString::fromStdString(name) + ".png";
    if (!shot->second().save(path, "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", program, qPrintable(path));
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Marivel"));
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR NAME...\n", argv[0]);
    return 2;
  }
  const QString outDir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
    return 1;
  }

  // Nobody answers a dialog in a build: one that opens is closed and fails the run.
  bool dialogAppeared = false;
  QTimer watchdog;
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(modal->windowTitle()));
      dialogAppeared = true;
      modal->close();
    }
  });
  watchdog.start(100);

  std::vector<std::string> noArguments;
  marivel::installTranslations(marivel::startLanguage(noArguments));
  MainWindow window({});
  window.show();
  // A sound worth looking at: a tone of the sine curve over the whole sound, then shaped
  // by the same curve as a volume envelope with the period fitted to the selection.
  for (const char* control : {"Button8", "Button5", "H2", "Button6", "Button5"})
    window.form().click(control);
  window.sync();
  QApplication::processEvents();

  const int status =
      takeShots(window, outDir, argv[0], std::vector<std::string>(argv + 2, argv + argc));
  return dialogAppeared ? 1 : status;
}
