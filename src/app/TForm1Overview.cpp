// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Overview and selection handlers of the main window.
#include <cmath>

#include "app/TForm1.h"
#include "overview/Overview.h"
#include "overview/Selection.h"
#include "overview/TBitmapSection.h"

namespace marivel {

namespace {

bool contains(const Control& c, int x, int y) {
  return x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
}

}  // namespace

void TForm1::HakeiHyouji() {
  drawOverview(doc_.CurrentSound, BrightnessDivisor, *OverviewBitmap, image1_);
  OverviewLabels labels = overviewLabels(doc_.CurrentSound);
  Label5.caption = std::move(labels.rate);
  Label7.caption = std::move(labels.bits);
  Label12.caption = std::move(labels.duration);
  Label6.caption = std::move(labels.bytes);
  if (OverlayOn) HensyuuHyouji();
}

void TForm1::ScrollBar1Change() {
  BrightnessDivisor = float(std::sqrt(ScrollBar1.position * 0.1L));
}

void TForm1::ScrollBar1Scroll(int scrollCode) {
  // 4 is the thumb let go after a drag; arrow and trough steps show at the next redraw.
  if (scrollCode == 4) HakeiHyouji();
}

void TForm1::SESampKeisan() {
  const SampleRange range = selectionFromMarkers(Bevel1.left, Bevel2.left + 1,
                                                 doc_.CurrentSound.sampleCount, Image1.width);
  SelStart = range.start;
  SelEnd = range.end;
}

void TForm1::overviewMouse(MouseAction action, int x, int y, MouseButton button) {
  // The markers lie over the image; both take presses and ignore them. Outside the panel's
  // image nothing of ours is under the pointer.
  OverviewTarget target = overviewCapture;
  if (target == OverviewTarget::None) {
    if (contains(Bevel1, x, y) || contains(Bevel2, x, y))
      target = OverviewTarget::Marker;
    else if (x >= 0 && x < Image1.width && y >= 0 && y < Image1.height)
      target = OverviewTarget::Image;
  }
  if (action == MouseAction::Down && overviewCapture == OverviewTarget::None) {
    overviewCapture = target;
  } else if (action == MouseAction::Up) {
    overviewCapture = OverviewTarget::None;
  }
  if (target != OverviewTarget::Image) return;
  if (action == MouseAction::Down)
    Image1MouseDown(button, x, y);
  else if (action == MouseAction::Move)
    Image1MouseMove(x, y);
  else
    Image1MouseUp(button, x, y);
}

void TForm1::Image1MouseDown(MouseButton button, int, int) {
  if (button == MouseButton::Left) Dragging = true;
}

void TForm1::Image1MouseMove(int x, int) {
  if (!Dragging) return;
  const MarkerLefts moved = moveNearerMarker({Bevel1.left, Bevel2.left}, x, Image1.width);
  Bevel1.left = moved.left;
  Bevel2.left = moved.right;
  Dmem();
  HensyuuHyouji();
}

void TForm1::Image1MouseUp(MouseButton, int, int) { Dragging = false; }

void TForm1::SpeedButton2Click() { Bevel2.left = Image1.width - 2; }

void TForm1::SpeedButton3Click() { Bevel1.left = Image1.left; }

}  // namespace marivel
