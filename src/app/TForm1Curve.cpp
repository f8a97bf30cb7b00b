// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Edit curve, edit window and period handlers of the main window.
#include <optional>
#include <string>

#include "app/TForm1.h"
#include "curve/EditWindow.h"
#include "curve/PeriodControl.h"

namespace marivel {

namespace {

// Where the pointer goes after a decade step: 30 pixels in from the end of the period
// scroll bar at which its thumb now stands, with the window frame's fixed offsets.
ScreenPoint periodThumbPoint(ScreenPoint frame, const Control& group, const Control& bar,
                             bool decadeUp) {
  const int left = frame.x + group.left + bar.left;
  const int x = decadeUp ? left + 4 + 30 : left + bar.width + 4 - 30;
  const int y = frame.y + group.top + bar.top + bar.height / 2 + 31;
  return {x, y};
}

}  // namespace

void TForm1::Image2MouseDown(MouseButton button, int x, int y) {
  // Leaving the point-count field applies it before the press does anything else.
  moveFocus("Button4");
  Dmem();
  if (button == MouseButton::Left) {
    Dragging = true;
    return;
  }
  const CurvePick pick = pointUnderPointer(Curve, x, y);
  fillToEnd(Curve, pick.point, pick.value);
  HensyuuHyouji();
}

void TForm1::Image2MouseMove(int x, int y) {
  if (!Dragging) return;
  const CurvePick pick = pointUnderPointer(Curve, x, y);
  if (OverlayOn) {
    // The overlay lies under the curve, so the old segments cannot simply be blacked out.
    Curve.Points[pick.point] = pick.value;
    HensyuuHyouji();
  } else {
    drawPointChange(image2_, Curve, pick.point, pick.value);
  }
  Dmem();
}

void TForm1::Image2MouseUp(MouseButton, int, int) { Dragging = false; }

void TForm1::GroupBox1MouseDown(MouseButton, int, int) { Dragging = true; }

void TForm1::GroupBox1MouseUp(MouseButton, int, int) { Dragging = false; }

// Kept in the middle so that neither arrow ever meets a limit and every press clicks.
void TForm1::UpDown1Changing() { UpDown1.position = 50; }

void TForm1::UpDown1Click(bool up) {
  raiseCurve(Curve, up ? 5 : -5);
  Dmem();
  HensyuuHyouji();
}

void TForm1::UpDown2Changing() { UpDown2.position = 50; }

void TForm1::UpDown2Click(bool up) {
  shiftCurve(Curve, up);
  Dmem();
  HensyuuHyouji();
}

// Runs before the step, so the fill takes the amplitude as it stood before the press.
void TForm1::UpDown3Changing() { Button8Click(); }

void TForm1::Button8Click() {
  if (SineFirstUse) {
    SineFirstUse = false;
    UpDown3.position = 99;
  }
  sineFill(Curve, UpDown3.position);
  HensyuuHyouji();
  Dmem();
}

void TForm1::SpinEdit1Exit() {
  const int count = pointCountFromText(SpinEdit1.text);
  resampleCurve(Curve, count);
  // The field shows the number of points in use from now on.
  SpinEdit1.position = count;
  SpinEdit1.text = std::to_string(count);
  HensyuuHyouji();
}

void TForm1::HensyuuHyouji() {
  if (!OverlayOn) {
    drawEditWindow(image2_, Curve, nullptr);
    return;
  }
  SESampKeisan();
  const OverlaySource overlay{
      &image1_, Bevel1.left, Bevel2.left + 1,
      selectionSeconds(SelStart, SelEnd, doc_.CurrentSound.format.nSamplesPerSec), Period};
  drawEditWindow(image2_, Curve, &overlay);
}

void TForm1::SBHensyuChange() {
  Dmem();
  // Setting the position from code runs this handler once more inside this run.
  if (SBHensyu.position == PeriodPositionMax && PeriodScale < PeriodScaleMax) {
    PeriodScale *= 10;
    platform_.setCursorPos(
        periodThumbPoint(platform_.windowFrameOrigin(), GroupBox1, SBHensyu, true));
    setScrollPosition(SBHensyu, 10);
  } else if (SBHensyu.position == PeriodPositionMin && PeriodScale > PeriodScaleMin) {
    PeriodScale = decadeDown(PeriodScale);
    platform_.setCursorPos(
        periodThumbPoint(platform_.windowFrameOrigin(), GroupBox1, SBHensyu, false));
    setScrollPosition(SBHensyu, 90);
  }
  Period = periodFromPosition(SBHensyu.position, PeriodScale);
  Label14.caption = periodText(Period, 6);
  HensyuuHyouji();
}

void TForm1::Button6Click() {
  SESampKeisan();
  const float length = selectionSeconds(SelStart, SelEnd, doc_.CurrentSound.format.nSamplesPerSec);
  // With no sample selected there is nothing to fit to; the period must stay above 0.
  const std::optional<PeriodFit> fit = fitPeriod(length);
  if (!fit) return;
  PeriodScale = fit->scale;
  setScrollPosition(SBHensyu, fit->position);
  Period = length;
  Label14.caption = periodText(Period, 5);
  Dmem();
  HensyuuHyouji();
}

void TForm1::SpeedButton1Click() {
  OverlayOn = SpeedButton1.down;
  HensyuuHyouji();
}

void TForm1::periodAtNew() {
  // New has set the decade to 10 and leaves the scroll bar where it is.
  Period = periodFromPosition(SBHensyu.position, 10);
  Label14.caption = periodText(Period, 5);
}

}  // namespace marivel
