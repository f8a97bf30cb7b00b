// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QIcon>
#include <QImage>

namespace marivel {

// The program's icon (32 x 32, 16 colours), from the resource ":/marivel.xpm" built from
// data/marivel.xpm. Safe to call from any program that links the window library.
QImage programIconImage();
QIcon programIcon();

}  // namespace marivel
