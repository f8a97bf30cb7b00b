// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QIcon>

namespace marivel {

// The overlay button: a red arrow pointing down with a black outline (16 x 16), with a grey
// twin for the disabled look.
QIcon overlayArrowIcon();

// The marker buttons: a black triangle (8 x 8) pointing right or left.
QIcon triangleIcon(bool pointsRight);

// The button that fits the period to the selection: two arrows pointing out to two bars
// (11 x 7), the period stretched to the ends of the selection.
QIcon fitPeriodIcon();

}  // namespace marivel
