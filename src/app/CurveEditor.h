// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "app/Controls.h"
#include "app/Platform.h"
#include "app/SelectionMarkers.h"
#include "canvas/RgbImage.h"
#include "curve/CurvePresets.h"
#include "curve/EditCurve.h"
#include "document/PreviewCycle.h"

namespace marivel {

class OverviewPane;

// The keys of the edit window's point cursor: select a point, or change its value.
enum class CursorKey {
  Previous,  // Left
  Next,      // Right
  First,     // Home
  Last,      // End
  Raise,     // Up: +1
  Lower,     // Down: -1
  RaiseTen,  // Shift+Up
  LowerTen,  // Shift+Down
  Top,       // PageUp: 99
  Bottom,    // PageDown: 0
};

// Where the point cursor's marker stands in the edit window, in pixels.
struct CursorMarker {
  int x = 0;
  int y = 0;
};

// The hand-drawn curve, its period and the edit window (Image2) that shows it, with the
// overview laid under it while the overlay is on.
class CurveEditor {
 public:
  CurveEditor(ControlTable& controls, Platform& platform, PreviewCycle& preview,
              SelectionMarkers& markers, const OverviewPane& overview);

  const EditCurve& curve() const { return curve_; }
  float period() const { return period_; }
  std::int32_t periodScale() const { return periodScale_; }
  bool overlayOn() const { return overlayOn_; }
  bool sineFirstUse() const { return sineFirstUse_; }
  const RgbImage& picture() const { return picture_; }

  // At start-up: the sine starts at full amplitude, the overlay is off.
  void start();
  // A new document: 40 points on the centre line, the period at the decade of 10.
  void resetForNewSound();
  void redraw();

  // A press of another button than the left one: the points from the one under the
  // pointer to the end take its value.
  void fillFromPointer(int x, int y);
  // A drag over the edit window sets the point under the pointer.
  void drawAtPointer(int x, int y);
  // Point (0 .. PointCount - 1) takes value (0..99) as a drag over it gives: the two
  // segments at it redrawn (all of the window under the overlay), the built result discarded.
  // Every edit of a single point goes through here.
  void setPoint(int point, std::uint8_t value);

  // The point cursor: shown while the edit window has the focus; its keys select a point
  // or change the selected one. A key that would leave the range changes nothing.
  void showCursor(bool shown) { cursorShown_ = shown; }
  bool cursorShown() const { return cursorShown_; }
  int cursorPoint() const { return cursorPoint_; }
  CursorMarker cursorMarker() const;
  // A point (0 .. PointCount - 1), counted from 1 among the points, and its value:
  // "点 2/40: 50"; cursorText() for the selected point.
  std::string pointText(int point) const;
  std::string cursorText() const;
  // The selected point takes value (limited to 0..99) as a drag would give it.
  void setCursorValue(int value);
  void pressCursorKey(CursorKey key);
  void holdRaiseArrowsCentred();
  void raiseCurve(bool up);
  void holdShiftArrowsCentred();
  void shiftCurve(bool right);
  // Before a step of the sine amplitude: the fill takes the amplitude as it stood.
  void sineAmplitudeStep() { fillSine(); }
  void fillSine();
  // The point-count field was left: the curve takes the number of points it names.
  void applyPointCount();
  // The period bar moved.
  void periodChanged();
  void fitPeriodToSelection();
  void toggleOverlay();
  // Read once over the selection rather than repeated every period; the choice is kept.
  bool once() const { return once_; }
  void setOnce(bool once);
  // The curve takes curve's points and point count, as a curve file's reading gives them.
  void setCurve(const EditCurve& curve);
  // The period bar's decade multiplier (PeriodScaleMin..Max, a power of ten) and position
  // (PeriodPositionMin..Max) set at once, without the decade step at the bar's ends.
  void setPeriod(std::int32_t scale, int position);
  // A built-in shape over the current point count, within span; a shape meant to happen
  // once turns once on. Or random values.
  void fillShape(CurveShape shape, ShapeSpan span);
  void fillRandom();
  // The save dialog, then the curve written there as a curve file.
  void saveCurve();
  // The open dialog, then the curve file read from there.
  void loadCurve();
  // false when the user was told why not.
  bool saveCurveTo(const std::string& path);
  bool loadCurveFrom(const std::string& path);

 private:
  // Sets the period bar's position from code (limited to its range). A change runs
  // periodChanged() at once, nested inside the caller, as the toolkit's bar does.
  void movePeriodBar(int position);
  void showPeriod(int significant);
  // A change of the whole curve: what was built is stale and the edit window shows it.
  void reshape(const std::function<void(EditCurve&)>& change);
  // The selected point stays on the curve, and the edit window's hint says where it is.
  void showCursorPoint();

  Platform& platform_;
  PreviewCycle& preview_;
  SelectionMarkers& markers_;
  const OverviewPane& overview_;
  Control& editWindow_;
  const Control& group_;
  Control& periodBar_;
  Control& periodLabel_;
  Control& pointCountField_;
  Control& raiseArrows_;
  Control& shiftArrows_;
  Control& amplitudeArrows_;
  Control& overlayButton_;
  EditCurve curve_;
  bool sineFirstUse_ = true;
  float period_ = 0.001f;
  std::int32_t periodScale_ = 10;
  bool overlayOn_ = false;
  bool once_;
  bool cursorShown_ = false;
  int cursorPoint_ = 0;
  RgbImage picture_;
  // Starts the same in every run, so that a script's random curve is the same each time.
  std::minstd_rand random_;
  std::string curvePath_;  // the curve file last saved or read
};

}  // namespace marivel
