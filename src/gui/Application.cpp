// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/Application.h"

#include <QApplication>
#include <QProxyStyle>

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

}  // namespace

void setUpApplication(Language language) {
  QApplication::setApplicationName(QStringLiteral("Marivel"));
  // The desktop entry's name: the desktop matches the window to its entry and icon by it.
  QApplication::setDesktopFileName(QStringLiteral(MARIVEL_APP_ID));
  QApplication::setWindowIcon(programIcon());
  // By name: the proxy then owns a style of its own, and QApplication the proxy.
  QApplication::setStyle(new StyleWithDrawnArrow(QApplication::style()->name()));
  installTranslations(language);
}

}  // namespace marivel
