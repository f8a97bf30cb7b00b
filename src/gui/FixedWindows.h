// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QSize>

class QEvent;
class QWidget;

namespace marivel {

// The fixed-size windows (the main window and the About box) give the desktop their size as
// both the least and the most, and flags without a maximise button: the compositor's own
// title bar then offers none. Qt's title bar, drawn on Wayland when the compositor draws
// none, shows minimise and maximise on every window whatever its flags; there the windows
// go frameless and draw a title bar of their own instead (addOwnTitleBar). A maximise that
// comes all the same (a compositor's key) is undone here as soon as it comes, for a window
// whose flags leave it out.
void undoMaximiseLeftOut(QWidget& window, const QEvent& event);

// Where Qt would draw the title bar, makes the window (already at its fixed client size)
// frameless with a title bar of its own above its client area; else leaves it. Called once,
// before the window is first shown.
void addOwnTitleBar(QWidget& window, bool minimise);

// Fixes the window's size so that the area below its own title bar, if any, is client.
void setFixedClientSize(QWidget& window, QSize client);

}  // namespace marivel
