// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The windows on a Wayland compositor, whose title bar Qt draws itself when the compositor
// draws none.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>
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

// The first paint reaches the screen: what the compositor shows holds the window's own
// picture, at its fixed size.
TEST_F(WaylandWindowTest, TheFirstPaintReachesTheScreenAtTheFixedSize) {
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_EQ(window->size(), window->minimumSize());
  const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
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

// Qt's own title bar, drawn when the compositor draws none, shows a maximise button on every
// window, and it asks the compositor for that state: the fixed windows go back at once.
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
