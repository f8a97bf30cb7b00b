// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include "app/Settings.h"
#include "operations/RangeEdits.h"

namespace marivel {

// The choices of the selection's edits that are kept for the next run: the normalisation
// level and the fades' shape. A value missing or damaged in the settings gives the default.
class EditChoices {
 public:
  explicit EditChoices(Settings& settings);

  // Tenths of a dB below full scale, NormalizeTenthsLowest..0; a level out of range is
  // refused.
  int normalizeLevel() const { return normalizeTenths_; }
  bool setNormalizeLevel(int tenths);

  FadeShape fadeShape() const { return fadeShape_; }
  void setFadeShape(FadeShape shape);

 private:
  Settings& settings_;
  int normalizeTenths_;
  FadeShape fadeShape_;
};

}  // namespace marivel
