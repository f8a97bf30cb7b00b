// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/Application.h"

#include <malloc.h>
#include <pthread.h>

#include <QApplication>
#include <QProxyStyle>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "gui/Language.h"
#include "gui/Pictures.h"
#include "gui/ProgramIcon.h"

namespace marivel {

namespace {

// The chosen style, with the menu bar's overflow arrow drawn in code: the style's own is an
// image file, and reading the first one makes Qt load every image format plugin at start-up.
class StyleWithDrawnArrow final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton) return triangleIcon(true);
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

// Under an address-space limit (`ulimit -v`) the window must be able to make the threads Qt
// draws with (one it cannot make leaves the drawing waiting for ever) and to use what an undo
// step dropped to make room gave back.
void fitAddressSpaceLimits() {
  // The stack a Windows thread has, for the threads made from here on (Qt's drawing helpers,
  // the sound server's client), not 8 MiB each.
  pthread_attr_t threads;
  if (pthread_attr_init(&threads) == 0) {
    if (pthread_attr_setstacksize(&threads, std::size_t(1) << 20) == 0)
      pthread_setattr_default_np(&threads);
    pthread_attr_destroy(&threads);
  }
  // Sound-sized blocks come from the system and go back to it when freed; otherwise the
  // allocator keeps them for itself once it has seen such a block freed, where neither a
  // thread's stack nor the check of room to spare can reach them.
  ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace

void setUpApplication(Language language) {
  fitAddressSpaceLimits();
  QApplication::setApplicationName(QStringLiteral("Marivel"));
  // The desktop entry's name: the desktop matches the window to its entry and icon by it.
  QApplication::setDesktopFileName(QStringLiteral(MARIVEL_APP_ID));
  QApplication::setWindowIcon(programIcon());
  // By name: the proxy then owns a style of its own, and QApplication the proxy.
  QApplication::setStyle(new StyleWithDrawnArrow(QApplication::style()->name()));
  installTranslations(language);
}

void endProcess(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace marivel
