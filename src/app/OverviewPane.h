// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <memory>

#include "app/Controls.h"
#include "canvas/RgbImage.h"
#include "document/SoundSlot.h"

namespace marivel {

class IndexedBitmap;

// The overview of the current sound (Image1 and the bitmap behind it), its brightness, and
// the four labels of the sound's rate, width, duration and size.
class OverviewPane {
 public:
  explicit OverviewPane(ControlTable& controls);
  ~OverviewPane();

  const RgbImage& picture() const { return picture_; }
  const IndexedBitmap& bitmap() const { return *bitmap_; }
  float brightnessDivisor() const { return brightnessDivisor_; }

  // The bitmap with the bar colours, made once at start-up.
  void createBitmap();
  void redraw(const SoundSlot& sound);
  // The brightness bar moved: the divisor follows at once, the picture at the next redraw.
  void brightnessChanged();

 private:
  ControlTable& controls_;
  const Control& image_;
  const Control& brightnessBar_;
  std::unique_ptr<IndexedBitmap> bitmap_;
  RgbImage picture_;
  float brightnessDivisor_ = 0.0f;
};

}  // namespace marivel
