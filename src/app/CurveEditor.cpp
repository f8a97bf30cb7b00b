// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/CurveEditor.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Messages.h"
#include "app/OverviewPane.h"
#include "curve/CurveFile.h"
#include "curve/EditWindow.h"
#include "curve/PeriodControl.h"
#include "text/UiText.h"
#include "wavefile/FileReplace.h"

namespace marivel {

namespace {

// The constructor reads the setting under this key and setOnce() writes it; with another key a
// stored choice would no longer be found.
constexpr const char* OnceKey = "curveOnce";

// Where the pointer goes after a decade step: 30 pixels in from the end of the period
// scroll bar at which its thumb now stands, with the window frame's fixed offsets.
ScreenPoint periodThumbPoint(ScreenPoint frame, const Control& group, const Control& bar,
                             bool decadeUp) {
  // With the frame at 0,0 the period bar starts at 8 + 56 = 64 and is 97 wide: x becomes 98 after
  // a step up and 135 after a step down, y becomes 132 + 160 + 8 + 31 = 331.
  const int left = frame.x + group.left + bar.left;
  const int x = decadeUp ? left + 4 + 30 : left + bar.width + 4 - 30;
  const int y = frame.y + group.top + bar.top + bar.height / 2 + 31;
  return {x, y};
}

}  // namespace

// Binding the controls by operator[] makes an unknown id throw here. picture_ takes its size from
// editWindow_, so editWindow_ must stay declared before it. With no stored setting, once_ starts
// as false.
CurveEditor::CurveEditor(ControlTable& controls, Platform& platform, PreviewCycle& preview,
                         SelectionMarkers& markers, const OverviewPane& overview)
    : platform_(platform),
      preview_(preview),
      markers_(markers),
      overview_(overview),
      editWindow_(controls["Image2"]),
      group_(controls["GroupBox1"]),
      periodBar_(controls["SBHensyu"]),
      periodLabel_(controls["Label14"]),
      pointCountField_(controls["SpinEdit1"]),
      raiseArrows_(controls["UpDown1"]),
      shiftArrows_(controls["UpDown2"]),
      amplitudeArrows_(controls["UpDown3"]),
      overlayButton_(controls["SpeedButton1"]),
      once_(platform.settings().flag(OnceKey).value_or(false)),
      picture_(editWindow_.width, editWindow_.height, White) {}

void CurveEditor::start() {
  sineFirstUse_ = true;
  overlayOn_ = false;
}

void CurveEditor::resetForNewSound() {
  curve_.PointCount = 40;
  std::fill_n(curve_.Points.begin(), 41, std::uint8_t(50));
  // The decade goes back to 10; the scroll bar stays where it is.
  periodScale_ = 10;
  // Derived from the position the bar kept and the decade just set, so it must follow both. The
  // picture and the hint stay as they were until the next redraw().
  period_ = periodFromPosition(periodBar_.position, periodScale_);
  showPeriod(5);
  cursorPoint_ = 0;
}

// The cursor is brought back onto the curve first, since the point count may have shrunk.
void CurveEditor::redraw() {
  showCursorPoint();
  if (!overlayOn_) {
    drawEditWindow(picture_, curve_, nullptr);
    return;
  }
  // The selection is updated against the current sound before it is read; otherwise the overlay
  // could be laid out from an earlier state of the markers.
  markers_.updateSelection(preview_.current().sampleCount());
  const SampleRange selection = markers_.selection();
  const OverlaySource overlay{
      &overview_.picture(), markers_.leftColumn(), markers_.rightColumn(),
      selectionSeconds(selection.first, selection.last, preview_.current().format().nSamplesPerSec),
      period_};
  drawEditWindow(picture_, curve_, &overlay);
}

// Changes a whole run of points, so the window is redrawn in full and not just around one point.
void CurveEditor::fillFromPointer(int x, int y) {
  const CurvePick pick = pointUnderPointer(curve_, x, y);
  fillToEnd(curve_, pick.point, pick.value);
  redraw();
}

void CurveEditor::drawAtPointer(int x, int y) {
  const CurvePick pick = pointUnderPointer(curve_, x, y);
  setPoint(pick.point, pick.value);
}

void CurveEditor::setPoint(int point, std::uint8_t value) {
  if (overlayOn_) {
    // The overlay lies under the curve, so the old segments cannot simply be blacked out.
    curve_.Points[point] = value;
    redraw();
  } else {
    // This branch does not assign the point itself: it hands over the curve, still with its old
    // value, together with the new one. redraw() does not run here, so the hint is refreshed
    // separately.
    drawPointChange(picture_, curve_, point, value);
    showCursorPoint();
  }
  preview_.discardBuilt();
}

CursorMarker CurveEditor::cursorMarker() const {
  // Rows count downwards: value 99 stands on row 0 and value 50 on row 49. Value 0 would give row
  // 99, one below a window 99 pixels high, so it is held on the last row.
  const int row = MaxPointValue - curve_.Points[cursorPoint_];
  return {curveColumn(cursorPoint_, curve_.PointCount), std::min(row, EditWindowHeight - 1)};
}

void CurveEditor::pressCursorKey(CursorKey key) {
  const int value = curve_.Points[cursorPoint_];
  // Selecting leaves the curve alone, so only the hint is refreshed and the built result is kept.
  // At either end the clamp makes Previous or Next stay where it is.
  const auto select = [this](int point) {
    cursorPoint_ = std::clamp(point, 0, curve_.PointCount - 1);
    showCursorPoint();
  };
  switch (key) {
    case CursorKey::Previous:
      return select(cursorPoint_ - 1);
    case CursorKey::Next:
      return select(cursorPoint_ + 1);
    case CursorKey::First:
      return select(0);
    case CursorKey::Last:
      return select(curve_.PointCount - 1);
    case CursorKey::Raise:
      return setCursorValue(value + 1);
    case CursorKey::Lower:
      return setCursorValue(value - 1);
    // Steps past the range are cut in setCursorValue(): from 95 this goes to 99, not to 105.
    case CursorKey::RaiseTen:
      return setCursorValue(value + 10);
    case CursorKey::LowerTen:
      return setCursorValue(value - 10);
    case CursorKey::Top:
      return setCursorValue(MaxPointValue);
    case CursorKey::Bottom:
      return setCursorValue(0);
  }
}

void CurveEditor::setCursorValue(int value) {
  value = std::clamp(value, 0, int(MaxPointValue));
  // An unchanged value must not reach setPoint(), which would discard the built result for
  // nothing, as when Up is pressed at 99.
  if (value != curve_.Points[cursorPoint_]) setPoint(cursorPoint_, std::uint8_t(value));
}

std::string CurveEditor::cursorText() const { return pointText(cursorPoint_); }

std::string CurveEditor::pointText(int point) const {
  return uiFormat("点 %1/%2: %3", {std::to_string(point + 1), std::to_string(curve_.PointCount),
                                   std::to_string(curve_.Points[point])});
}

void CurveEditor::showCursorPoint() {
  // If 40 points become 10, a cursor on index 39 moves to 9. This needs at least one point, or the
  // index would be -1.
  cursorPoint_ = std::min(cursorPoint_, curve_.PointCount - 1);
  editWindow_.hint = cursorText();
}

// Kept in the middle so that neither arrow ever meets a limit and every press clicks.
void CurveEditor::holdRaiseArrowsCentred() { raiseArrows_.position = 50; }

void CurveEditor::raiseCurve(bool up) {
  // Qualified because the member of the same name hides the free function.
  marivel::raiseCurve(curve_, up ? 5 : -5);
  preview_.discardBuilt();
  redraw();
}

void CurveEditor::holdShiftArrowsCentred() { shiftArrows_.position = 50; }

void CurveEditor::shiftCurve(bool right) {
  marivel::shiftCurve(curve_, right);
  preview_.discardBuilt();
  redraw();
}

void CurveEditor::fillSine() {
  // The amplitude arrows are created at 0, so the first sine raises them to 99. Later calls use
  // the position as it stands.
  if (sineFirstUse_) {
    sineFirstUse_ = false;
    amplitudeArrows_.position = 99;
  }
  sineFill(curve_, amplitudeArrows_.position);
  redraw();
  preview_.discardBuilt();
}

void CurveEditor::applyPointCount() {
  // The count is parsed once and written back below, so text and position both show what the curve
  // got.
  const int count = pointCountFromText(pointCountField_.text);
  resampleCurve(curve_, count);
  // The field shows the number of points in use from now on.
  pointCountField_.position = count;
  pointCountField_.text = std::to_string(count);
  redraw();
}

void CurveEditor::periodChanged() {
  preview_.discardBuilt();
  // Moving the bar from code runs this once more inside this run.
  if (periodBar_.position == PeriodPositionMax && periodScale_ < PeriodScaleMax) {
    // The scale changes before the bar moves, because the nested run computes with it. From 100 at
    // scale 10 the bar goes to 10 at scale 100, and position times scale stays 1000. The new
    // position lies away from both ends, so the nested run takes no further step.
    periodScale_ *= 10;
    platform_.setCursorPos(
        periodThumbPoint(platform_.windowFrameOrigin(), group_, periodBar_, true));
    movePeriodBar(10);
  } else if (periodBar_.position == PeriodPositionMin && periodScale_ > PeriodScaleMin) {
    periodScale_ = decadeDown(periodScale_);
    platform_.setCursorPos(
        periodThumbPoint(platform_.windowFrameOrigin(), group_, periodBar_, false));
    movePeriodBar(90);
  }
  // After a decade step the nested run has already done this; the outer run repeats it with the
  // same bar and scale.
  period_ = periodFromPosition(periodBar_.position, periodScale_);
  showPeriod(6);
  redraw();
}

void CurveEditor::movePeriodBar(int position) {
  position = std::clamp(position, periodBar_.min, periodBar_.max);
  // With the bar already there, periodChanged() does not run, so callers cannot rely on it for the
  // label, the redraw or the discarding.
  if (position == periodBar_.position) return;
  periodBar_.position = position;
  periodChanged();
}

void CurveEditor::fitPeriodToSelection() {
  markers_.updateSelection(preview_.current().sampleCount());
  const SampleRange selection = markers_.selection();
  const float length =
      selectionSeconds(selection.first, selection.last, preview_.current().format().nSamplesPerSec);
  // With no sample selected there is nothing to fit to; the period must stay above 0.
  const std::optional<PeriodFit> fit = fitPeriod(length);
  if (!fit) return;
  periodScale_ = fit->scale;
  movePeriodBar(fit->position);
  // The bar has only whole positions, so the exact length replaces the period that periodChanged()
  // derived from it. Before movePeriodBar() this value would be overwritten.
  period_ = length;
  showPeriod(5);
  // Needed even after movePeriodBar(), which does nothing if the bar already stood at the fitted
  // position.
  preview_.discardBuilt();
  redraw();
}

void CurveEditor::toggleOverlay() {
  overlayButton_.down = !overlayButton_.down;
  overlayOn_ = overlayButton_.down;
  redraw();
}

void CurveEditor::setOnce(bool once) {
  // Without a change, neither the setting is written nor the built result lost.
  if (once == once_) return;
  once_ = once;
  platform_.settings().setFlag(OnceKey, once_);
  preview_.discardBuilt();
}

void CurveEditor::fillShape(CurveShape shape, ShapeSpan span) {
  // Only ever turns once on: a later repeating shape leaves it as it is.
  if (shapeHappensOnce(shape)) setOnce(true);
  reshape([shape, span](EditCurve& curve) { marivel::fillShape(curve, shape, span); });
}

void CurveEditor::fillRandom() {
  // Draws on from the generator's current state, so a result depends on how many values were drawn
  // before it in this run.
  reshape([this](EditCurve& curve) { marivel::fillRandom(curve, random_); });
}

void CurveEditor::saveCurve() {
  const std::optional<std::string> chosen = platform_.runFileDialog(
      {FileDialogKind::Save, uiString("曲線を保存"), curvePath_, FileType::Curve});
  if (!chosen) return;
  // The extension is added only where there is none: "bend" becomes "bend.mvcurve", while
  // "bend.txt" and "bend.1" stay as typed.
  const std::string path =
      std::filesystem::path(*chosen).has_extension() ? *chosen : *chosen + ".mvcurve";
  saveCurveTo(path);
}

void CurveEditor::loadCurve() {
  const std::optional<std::string> chosen = platform_.runFileDialog(
      {FileDialogKind::Open, uiString("曲線を読み込む"), curvePath_, FileType::Curve});
  if (chosen) loadCurveFrom(*chosen);
}

bool CurveEditor::saveCurveTo(const std::string& path) {
  const std::string text = curveFileText(curve_);
  // Through the one replace helper: a failed save leaves an old file whole.
  const FileResult saved =
      replaceFile(path, [&text](ByteSink& sink) { return sink.write(text.data(), text.size()); });
  if (!saved.ok) {
    reportSaveFailure(platform_, path, saved);
    return false;
  }
  // Remembered only after success, so that the next dialog is not given a path that failed.
  curvePath_ = path;
  return true;
}

bool CurveEditor::loadCurveFrom(const std::string& path) {
  const CurveFileRead read = loadCurveFile(path);
  // Checked before anything is taken over: a failed read leaves the curve, the path and the field
  // as they were.
  if (read.error != CurveFileError::None) {
    reportCurveFileFailure(platform_, path, read);
    return false;
  }
  curvePath_ = path;
  setCurve(read.curve);
  return true;
}

void CurveEditor::setCurve(const EditCurve& curve) {
  reshape([&curve](EditCurve& shown) { shown = curve; });
  // The field shows the number of points in use, as after a typed count.
  pointCountField_.position = curve_.PointCount;
  pointCountField_.text = std::to_string(curve_.PointCount);
}

void CurveEditor::setPeriod(std::int32_t scale, int position) {
  periodScale_ = scale;
  // Written directly and not through movePeriodBar(), whose periodChanged() would change the
  // decade at an end position. Neither argument is limited here, so the caller must keep both in
  // range.
  periodBar_.position = position;
  period_ = periodFromPosition(position, scale);
  showPeriod(6);
  preview_.discardBuilt();
  redraw();
}

void CurveEditor::reshape(const std::function<void(EditCurve&)>& change) {
  // The change comes first because redraw() draws from curve_ and fits the cursor to its new point
  // count.
  change(curve_);
  preview_.discardBuilt();
  redraw();
}

void CurveEditor::showPeriod(int significant) {
  // Shows period_ as it is now, so it must be assigned before the call.
  periodLabel_.caption = periodText(period_, significant);
}

}  // namespace marivel
