// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <optional>
#include <string_view>

#include "app/Controls.h"
#include "overview/Selection.h"

namespace marivel {

enum class MouseAction { Down, Move, Up };
enum class MouseButton { None, Left, Right, Middle };

// A key that moves a marker over the overview: which marker, and by how many columns
// (negative: to the left).
struct MarkerKey {
  bool rightMarker = false;
  int columns = 0;
};

// The overview's keys by their names in scripts: Left and Right move the left marker by a
// column, with Ctrl the right one, with Shift (as "shift+Left", "ctrl+shift+Right") by ten;
// Home and End send the left and the right marker to their ends. None for another name.
std::optional<MarkerKey> markerKeyNamed(std::string_view name);

// The two markers over the overview (Bevel1, Bevel2) and the samples they select.
class SelectionMarkers {
 public:
  explicit SelectionMarkers(ControlTable& controls);

  // The selection as last worked out by updateSelection().
  SampleRange selection() const { return selection_; }
  // The overview columns of the left and the right marker.
  int leftColumn() const { return left_.left; }
  int rightColumn() const { return right_.left + 1; }
  // The overview's width: the markers stand on columns 0 .. columns() - 1.
  int columns() const { return image_.width; }

  void updateSelection(std::int32_t sampleCount);
  // The samples the markers stand over now, for a sound of sampleCount samples.
  SampleRange markedSamples(std::int32_t sampleCount) const;
  void selectAll(std::int32_t sampleCount) { selection_ = {1, sampleCount}; }
  // A drag to column x moves the nearer marker there.
  void dragTo(int x);
  void rightMarkerToEnd();
  void leftMarkerToStart();
  // Both markers to their ends, as すべて選択 puts them.
  void markersToEnds() {
    leftMarkerToStart();
    rightMarkerToEnd();
  }
  // The column a drag goes to for the key's move: as far as the key asks, within the
  // overview, but no farther than a drag still moves the key's own marker.
  int keyTarget(MarkerKey key) const;

  // A mouse event at x, y of the overview's panel: true when it reaches the image, as the
  // control under the pointer or the one that took the press. The markers lie over the
  // image and take presses without acting on them.
  bool reachesImage(MouseAction action, int x, int y);

 private:
  enum class Target { None, Image, Marker };
  Target targetAt(int x, int y) const;

  Control& left_;
  Control& right_;
  const Control& image_;
  SampleRange selection_;
  Target capture_ = Target::None;  // held from a press to its release
};

}  // namespace marivel
