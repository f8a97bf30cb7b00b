// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/ProgramIcon.h"

#include <QPixmap>

namespace marivel {

namespace {

// The picture is C source: built in, it is read without looking for an image reader among
// Qt's plugins at every start.
#include "marivel.xpm"

}  // namespace

QImage programIconImage() { return QImage(marivel_xpm); }

QIcon programIcon() { return QIcon(QPixmap::fromImage(programIconImage())); }

}  // namespace marivel
