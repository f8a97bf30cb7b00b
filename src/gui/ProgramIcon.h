// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QIcon>
#include <QImage>

namespace marivel {

// The program's icon (32 x 32, 16 colours), data/marivel.xpm built into the window library.
// Safe to call from any program that links it.
QImage programIconImage();
QIcon programIcon();

}  // namespace marivel
