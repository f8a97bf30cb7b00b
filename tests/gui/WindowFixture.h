// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/MainWindow.h"
#include "support/Servers.h"
#include "support/TempDir.h"

namespace marivel::testing {

// Runs a check on the next visible top-level widget of type T (a dialog, a message box),
// as soon as it shows, from the event loop that shows it.
template <class T>
void onNext(std::function<void(T*)> check) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, check] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* found = qobject_cast<T*>(w);
      if (found == nullptr || !found->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      check(found);
      return;
    }
  });
  timer->start(10);
}

// Answers the modal dialogs that come up while action runs, each by the first handler that
// takes it (returns true); a dialog nobody takes, or one still open after five seconds, is
// cancelled.
inline void answeringDialogs(const std::function<void()>& action,
                             const std::vector<std::function<bool(QWidget*)>>& handlers) {
  QTimer timer;
  int ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    for (const auto& handler : handlers) {
      if (++ticks < 250 && handler(modal)) return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  timer.start(20);
  action();
}

inline bool choosing(QWidget* modal, const std::string& path) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  if (dialog == nullptr) return false;
  // Typed into the name field and confirmed, as a user does.
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  if (name == nullptr) return false;
  name->setText(QString::fromStdString(path));
  QTest::keyClick(name, Qt::Key_Return);
  return true;
}

// Ends a child process of a window test (a death test's) at once, without the window's
// teardown, which is not what it tests; the settings folder its main made goes first.
[[noreturn]] inline void endWindowChild(int status) {
  std::error_code ignored;
  if (const char* settings = std::getenv("XDG_CONFIG_HOME"))
    std::filesystem::remove_all(settings, ignored);
  std::_Exit(status);
}

// The real main window, shown on the offscreen platform, with its own program directory (or
// on the X server of the x11 programs that run these tests there).
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MARIVEL_NEEDS_SERVER(missingXServer());
    ::setenv("MARIVEL_PROGRAM_DIR", dir.dir().c_str(), 1);
    // Every test starts from the default settings (kept in a directory of the test run).
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("marivel"),
              QStringLiteral("marivel"))
        .clear();
    // The dialogs start in the test's own directory, as in a user's music folder.
    setMusicFolder(dir.dir());
    window = std::make_unique<MainWindow>(std::vector<std::string>{});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    // A changed document asks before closing; tests end without asking.
    window.reset();
  }

  // The desktop's music folder (XDG_MUSIC_DIR in user-dirs.dirs), where dialogs start.
  static void setMusicFolder(const std::string& folder) {
    const std::string line = "XDG_MUSIC_DIR=\"" + folder + "\"\n";
    writeFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/user-dirs.dirs",
              std::vector<std::uint8_t>(line.begin(), line.end()));
  }

  template <class T = QWidget>
  T* widget(const char* name) const {
    T* found = qobject_cast<T*>(window->control(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  TempDir dir;
  std::unique_ptr<MainWindow> window;
};

}  // namespace marivel::testing
