// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

namespace marivel {

class CurveEditor;
class OverviewPane;
class PreviewCycle;

// What shows the current sound: the overview with its labels, and the edit window while the
// overview lies under it. Redrawn after every change that tells the next sound: an Apply, a
// step of the history, an opened or imported file.
class SoundView {
 public:
  SoundView(const PreviewCycle& preview, OverviewPane& overview, CurveEditor& curve)
      : preview_(preview), overview_(overview), curve_(curve) {}

  void redraw();

 private:
  const PreviewCycle& preview_;
  OverviewPane& overview_;
  CurveEditor& curve_;
};

}  // namespace marivel
