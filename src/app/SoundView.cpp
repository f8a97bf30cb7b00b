// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/SoundView.h"

#include "app/CurveEditor.h"
#include "app/OverviewPane.h"

namespace marivel {

void SoundView::redraw() {
  overview_.redraw(preview_.current());
  if (curve_.overlayOn()) curve_.redraw();
}

}  // namespace marivel
