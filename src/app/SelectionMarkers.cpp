// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/SelectionMarkers.h"

namespace marivel {

namespace {

bool contains(const Control& c, int x, int y) {
  return x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
}

}  // namespace

SelectionMarkers::SelectionMarkers(ControlTable& controls)
    : left_(controls["Bevel1"]), right_(controls["Bevel2"]), image_(controls["Image1"]) {}

void SelectionMarkers::updateSelection(std::int32_t sampleCount) {
  selection_ = markedSamples(sampleCount);
}

SampleRange SelectionMarkers::markedSamples(std::int32_t sampleCount) const {
  return selectionFromMarkers(leftColumn(), rightColumn(), sampleCount, image_.width);
}

void SelectionMarkers::dragTo(int x) {
  const MarkerLefts moved = moveNearerMarker({left_.left, right_.left}, x, image_.width);
  left_.left = moved.left;
  right_.left = moved.right;
}

void SelectionMarkers::rightMarkerToEnd() { right_.left = image_.width - 2; }

void SelectionMarkers::leftMarkerToStart() { left_.left = image_.left; }

SelectionMarkers::Target SelectionMarkers::targetAt(int x, int y) const {
  // Outside the panel's image nothing of ours is under the pointer.
  if (contains(left_, x, y) || contains(right_, x, y)) return Target::Marker;
  if (x >= 0 && x < image_.width && y >= 0 && y < image_.height) return Target::Image;
  return Target::None;
}

bool SelectionMarkers::reachesImage(MouseAction action, int x, int y) {
  const Target target = capture_ != Target::None ? capture_ : targetAt(x, y);
  if (action == MouseAction::Down && capture_ == Target::None) {
    capture_ = target;
  } else if (action == MouseAction::Up) {
    capture_ = Target::None;
  }
  return target == Target::Image;
}

}  // namespace marivel
