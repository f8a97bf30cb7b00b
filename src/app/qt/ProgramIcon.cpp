// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/ProgramIcon.h"

#include <QPixmap>
#include <QString>

// The resource lives in a static library: nothing would pull it into a program unless its
// initialiser is referenced. The macro must stand outside any namespace.
static void initIconResource() { Q_INIT_RESOURCE(marivel); }

namespace marivel {

namespace {

const QString& iconPath() {
  static const QString path = [] {
    initIconResource();
    return QStringLiteral(":/marivel.xpm");
  }();
  return path;
}

}  // namespace

QImage programIconImage() { return QImage(iconPath()); }

QIcon programIcon() { return QIcon(QPixmap::fromImage(programIconImage())); }

}  // namespace marivel
