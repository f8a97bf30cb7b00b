// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QLabel>

#include "app/Controls.h"

namespace marivel {

// A label of the main window. It stands at its designed place and grows from there with its
// caption, whose letters keep a pixel clear of the visible controls of its container, as
// the designed face's letters do: they start below a control that reaches into the label's
// top rows, and a caption wider than the room before the control on its right is drawn
// with narrower letters of the same height. It lets presses through to what lies beneath.
class CaptionLabel final : public QLabel {
 public:
  explicit CaptionLabel(QWidget* parent);
  // Shows the label's caption among the controls of the table as they are now.
  void showCaption(const Control& label, const ControlTable& controls);

 private:
  struct Room {
    int top;    // the first row for the letters
    int right;  // the column they end before
    bool operator==(const Room&) const = default;
  };
  Room roomOf(const Control& label, const ControlTable& controls, int width, int height) const;

  Room room_{0, 0};
};

}  // namespace marivel
