// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/SelectionMarkers.h"

#include <algorithm>

namespace marivel {

namespace {

bool contains(const Control& c, int x, int y) {
  return x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
}

struct NamedMarkerKey {
  std::string_view name;
  MarkerKey key;
};

// Farther than the overview is wide: the marker goes to its end.
constexpr int ToTheEnd = 1 << 16;

constexpr NamedMarkerKey markerKeys[] = {
    {"Left", {false, -1}},
    {"Right", {false, 1}},
    {"shift+Left", {false, -10}},
    {"shift+Right", {false, 10}},
    {"ctrl+Left", {true, -1}},
    {"ctrl+Right", {true, 1}},
    {"ctrl+shift+Left", {true, -10}},
    {"ctrl+shift+Right", {true, 10}},
    {"Home", {false, -ToTheEnd}},
    {"End", {true, ToTheEnd}},
};

}  // namespace

std::optional<MarkerKey> markerKeyNamed(std::string_view name) {
  for (const NamedMarkerKey& named : markerKeys)
    if (named.name == name) return named.key;
  return std::nullopt;
}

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

int SelectionMarkers::keyTarget(MarkerKey key) const {
  const int a = leftColumn(), b = rightColumn();
  const int x = std::clamp((key.rightMarker ? b : a) + key.columns, 0, image_.width - 1);
  // A drag moves the left marker to the columns strictly nearer to it, and the right one to
  // those at least as near to it: short of the midpoint, or from it on.
  return key.rightMarker ? std::max(x, (a + b + 1) / 2) : std::min(x, (a + b - 1) / 2);
}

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
