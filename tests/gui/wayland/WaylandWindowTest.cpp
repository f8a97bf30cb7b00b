// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The windows on a Wayland compositor that draws no title bars (the fixed windows draw
// their own).
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Compositor.h"
#include "gui/AboutBox.h"
#include "gui/MainWindow.h"
#include "support/Servers.h"

namespace marivel::testing {
namespace {

std::string warnings;  // what Qt warned of during the test

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) warnings += text.toStdString() + "\n";
}

// Where picture lies whole within screen, or (-1, -1).
QPoint placeOf(const QImage& picture, const QImage& screen) {
  const auto rowMatches = [&](int x, int y, int row) {
    const auto* want = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
    const auto* seen = reinterpret_cast<const QRgb*>(screen.constScanLine(y + row)) + x;
    return std::equal(want, want + picture.width(), seen);
  };
  for (int y = 0; y + picture.height() <= screen.height(); ++y) {
    for (int x = 0; x + picture.width() <= screen.width(); ++x) {
      int row = 0;
      while (row < picture.height() && rowMatches(x, y, row)) ++row;
      if (row == picture.height()) return {x, y};
    }
  }
  return {-1, -1};
}

class WaylandWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MARIVEL_NEEDS_SERVER(Compositor::current == nullptr
                             ? "no Wayland compositor: " + Compositor::unavailable
                             : std::string());
    ::setenv("MARIVEL_PROGRAM_DIR", dir.dir().c_str(), 1);
    warnings.clear();
    previousHandler = qInstallMessageHandler(keepWarning);
    window = std::make_unique<MainWindow>(std::vector<std::string>{});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window.reset();
    if (Compositor::current != nullptr) {
      qInstallMessageHandler(previousHandler);
      EXPECT_EQ(warnings, "");
    }
  }

  TempDir dir;
  QtMessageHandler previousHandler = nullptr;
  std::unique_ptr<MainWindow> window;
};

// The title bar the window draws itself, where the compositor draws none.
QWidget* titleBarOf(const QWidget& window) {
  return window.findChild<QWidget*>("WaylandTitleBar", Qt::FindDirectChildrenOnly);
}

// The first paint reaches the screen: what the compositor shows holds the window's own
// picture below its title bar, at its fixed size.
TEST_F(WaylandWindowTest, TheFirstPaintReachesTheScreenAtTheFixedSize) {
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->size(), window->minimumSize());
  const QWidget* bar = titleBarOf(*window);
  ASSERT_NE(bar, nullptr);
  // The menu bar comes right below it, and the client area keeps its designed width.
  EXPECT_EQ(window->menuBar()->geometry().top(), bar->height());
  EXPECT_EQ(window->width(), 464);
  const QRect client(0, bar->height(), window->width(), window->height() - bar->height());
  const QImage picture = window->grab(client).toImage().convertToFormat(QImage::Format_RGB32);
  QPoint place(-1, -1);
  std::string why;
  // The compositor shows a frame once it has been committed and repainted.
  for (int tries = 0; tries < 50 && place.x() < 0; ++tries) {
    QTest::qWait(100);
    const QImage screen = Compositor::current->screenshot(why);
    ASSERT_FALSE(screen.isNull()) << why;
    place = placeOf(picture, screen);
  }
  EXPECT_GE(place.x(), 0) << "the window's picture is not on the screen";
}

// A maximise asked for all the same (as a compositor's key asks): the fixed windows go back
// at once.
TEST_F(WaylandWindowTest, TheFixedWindowsGoBackFromMaximised) {
  AboutBox about(window.get());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  for (QWidget* widget : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&about)}) {
    SCOPED_TRACE(widget->objectName().toStdString());
    const QSize size = widget->size();
    // As the title bar's button does.
    widget->windowHandle()->setWindowStates(Qt::WindowMaximized);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return widget->windowHandle()->windowStates() == Qt::WindowNoState; }, 5000))
        << "still " << widget->windowHandle()->windowStates();
    EXPECT_EQ(widget->size(), size);
    EXPECT_TRUE(widget->windowHandle()->isExposed());
  }
}

// Weston draws no title bars: the fixed windows, frameless, draw their own with the window's
// title, no maximise, minimise on the main window alone, and a close that runs the window's
// close.
TEST_F(WaylandWindowTest, TheFixedWindowsDrawTheirOwnTitleBarWithoutMaximise) {
  auto about = std::make_unique<AboutBox>(window.get());
  about->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
  struct Case {
    QWidget* window;
    QStringList buttons;
  };
  for (const Case& c : {Case{window.get(), {"WaylandMinimise", "WaylandClose"}},
                        Case{about.get(), {"WaylandClose"}}}) {
    SCOPED_TRACE(c.window->objectName().toStdString());
    EXPECT_TRUE(c.window->windowFlags() & Qt::FramelessWindowHint);
    // Qt draws no title bar of its own around it.
    EXPECT_EQ(c.window->windowHandle()->frameMargins(), QMargins());
    QWidget* bar = titleBarOf(*c.window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, c.window->width(), bar->height()));
    EXPECT_GT(bar->height(), 0);
    QStringList buttons;
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
      buttons << button->objectName();
    EXPECT_EQ(buttons, c.buttons);
    QStringList texts;
    for (const QLabel* label : bar->findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts << label->text();
    EXPECT_EQ(texts, QStringList{c.window->windowTitle()});
  }
  // The About box's designed client area lies whole below its bar.
  const int barHeight = titleBarOf(*about)->height();
  EXPECT_EQ(about->size(), QSize(314, 97 + barHeight));
  EXPECT_EQ(about->findChild<QWidget*>("Panel1")->geometry(), QRect(8, 8 + barHeight, 37, 37));
  for (QWidget* closed :
       {static_cast<QWidget*>(about.get()), static_cast<QWidget*>(window.get())}) {
    SCOPED_TRACE(closed->objectName().toStdString());
    QTest::mouseClick(titleBarOf(*closed)->findChild<QToolButton*>("WaylandClose"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !closed->isVisible(); }, 5000));
  }
}

// The window program as a user starts it: it asks the compositor for its fixed size as both
// the least and the most (which keeps a compositor's own title bar from offering maximise),
// and says nothing on stderr but the protocol's log.
TEST_F(WaylandWindowTest, TheProgramGivesItsFixedSizeAndWarnsOfNothing) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MARIVEL_QUIT_AFTER_FIRST_PAINT", "1");
  environment.insert("WAYLAND_DEBUG", "client");
  program.setProcessEnvironment(environment);
  program.start(MARIVEL_WINDOW_PROGRAM, {});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 0);
  const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n');
  // "[  1234.567]  -> xdg_toplevel@21.set_min_size(464, 367)"
  static const QRegularExpression protocol(R"(^\[ *[0-9]+\.[0-9]+\] )");
  static const QRegularExpression size(
      R"(xdg_toplevel@[0-9]+\.set_(min|max)_size\(([0-9]+, [0-9]+)\))");
  QString least, most, other;
  for (const QString& line : lines) {
    if (const QRegularExpressionMatch match = size.match(line); match.hasMatch())
      (match.captured(1) == "min" ? least : most) = match.captured(2);
    else if (!line.isEmpty() && !protocol.match(line).hasMatch())
      other += line + "\n";
  }
  EXPECT_FALSE(least.isEmpty()) << "no least size was given";
  EXPECT_NE(least, "0, 0");
  EXPECT_EQ(least, most);
  EXPECT_EQ(other, "");
}

}  // namespace
}  // namespace marivel::testing
