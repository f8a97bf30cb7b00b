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
//
// Where nobody looks at the pictures unless asked (marivel-batch), a redraw can wait until
// they are read: it is then made with the sound and the brightness it was asked for, which
// holds as long as drawWaiting() runs before that sound changes.
class OverviewPane {
 public:
  explicit OverviewPane(ControlTable& controls);
  ~OverviewPane();

  // The pictures, with a redraw that waits made first.
  const RgbImage& picture() const {
    drawWaiting();
    return picture_;
  }
  const IndexedBitmap& bitmap() const {
    drawWaiting();
    return *bitmap_;
  }
  float brightnessDivisor() const { return brightnessDivisor_; }

  // The bitmap with the bar colours, made once at start-up.
  void createBitmap();
  void redraw(const SoundSlot& sound);
  // From now on a redraw waits until the pictures are read.
  void drawOnlyWhenRead() { drawOnlyWhenRead_ = true; }
  // Makes the redraw that waits, if any.
  void drawWaiting() const;
  // The current sound is about to change, to next where that is known. The form redraws
  // the overview after every change that tells the next sound.
  void soundChanging(const SoundSlot* next);
  // The brightness bar moved: the divisor follows at once, the picture at the next redraw.
  void brightnessChanged();

 private:
  const Control& image_;
  const Control& brightnessBar_;
  Control& rateLabel_;
  Control& widthLabel_;
  Control& durationLabel_;
  Control& sizeLabel_;
  // The pictures as last drawn; a const read may first make the redraw that waits.
  std::unique_ptr<IndexedBitmap> bitmap_;
  mutable RgbImage picture_;
  float brightnessDivisor_ = 0.0f;
  bool drawOnlyWhenRead_ = false;
  // The redraw that waits: its sound (none when nothing waits) and brightness.
  mutable const SoundSlot* waitingSound_ = nullptr;
  float waitingDivisor_ = 0.0f;
};

}  // namespace marivel
