// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

class QEvent;
class QWidget;

namespace marivel {

// The fixed-size windows (the main window and the About box) give the desktop their size as
// both the least and the most, and flags without a maximise button: the compositor's own
// title bar then offers none. Qt's title bar, drawn on Wayland when the compositor draws
// none, shows minimise and maximise on every window whatever its flags; its maximise is
// undone here as soon as it comes, for a window whose flags leave it out. Its minimise
// cannot be: a Wayland client is not told that it was minimised, nor can it come back.
void undoMaximiseLeftOut(QWidget& window, const QEvent& event);

}  // namespace marivel
