// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/FixedWindows.h"

#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <cstring>

#include "gui/TitleBar.h"

namespace marivel {

namespace {

// Qt asks for the compositor's title bars exactly when it offers this protocol.
constexpr const char* ServerDecorations = "zxdg_decoration_manager_v1";

void noteGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, ServerDecorations) == 0) *static_cast<bool*>(data) = true;
}

void noteGlobalRemoved(void*, wl_registry*, uint32_t) {}

// Asked on a connection of its own to the compositor Qt uses: Qt 6.4 gives no public way
// to its own.
bool compositorDrawsTitleBars() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  bool offered = false;
  static const wl_registry_listener listener{noteGlobal, noteGlobalRemoved};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &offered);
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return answered && offered;
}

// Whether Qt would draw the title bars itself: on Wayland, unless told not to, when the
// compositor offers no title bars of its own.
bool qtWouldDrawTitleBars() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
      qEnvironmentVariableIntValue("QT_WAYLAND_DISABLE_WINDOWDECORATION") != 0)
    return false;
  static const bool compositorDraws = compositorDrawsTitleBars();
  return !compositorDraws;
}

QWidget* ownTitleBar(const QWidget& window) {
  return window.findChild<QWidget*>(TitleBar::Name, Qt::FindDirectChildrenOnly);
}

}  // namespace

void undoMaximiseLeftOut(QWidget& window, const QEvent& event) {
  if (event.type() != QEvent::WindowStateChange ||
      window.windowFlags() & Qt::WindowMaximizeButtonHint)
    return;
  if (window.windowState() & Qt::WindowMaximized)
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
}

void addOwnTitleBar(QWidget& window, bool minimise) {
  if (!qtWouldDrawTitleBars()) return;
  const QSize client = window.size();
  // The hints for the title bar's buttons would undo frameless (Qt keeps them consistent);
  // the bar of its own now shows them.
  window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
  const QObjectList children = window.children();
  auto* bar = new TitleBar(window, minimise);
  // A layout places its widgets within the contents; the others move down by hand.
  if (window.layout() != nullptr) {
    window.setContentsMargins(0, bar->height(), 0, 0);
  } else {
    for (QObject* child : children) {
      if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow())
        widget->move(widget->pos() + QPoint(0, bar->height()));
    }
  }
  setFixedClientSize(window, client);
}

void setFixedClientSize(QWidget& window, QSize client) {
  QWidget* bar = ownTitleBar(window);
  const int barHeight = bar != nullptr ? bar->height() : 0;
  if (bar != nullptr) bar->setGeometry(0, 0, client.width(), barHeight);
  window.setFixedSize(client.width(), client.height() + barHeight);
}

}  // namespace marivel
