// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace marivel {

// What a control is; the window makes each control's widget by its kind.
enum class ControlKind {
  SpeedButton,
  Panel,
  ClickablePanel,  // a panel clicked as a button is, showing a caption
  Label,
  Button,
  Overview,    // the picture of the whole sound under its markers
  EditWindow,  // the picture of the curve, drawn with the pointer and the cursor keys
  Bevel,
  GroupBox,
  RadioButton,
  CheckBox,
  ScrollBar,
  UpDown,
  SpinEdit,
};

// The picture on a speed button.
enum class ButtonGlyph { None, OverlayArrow, TriangleLeft, TriangleRight, FitPeriod };

// The state of one control of the main window. The window shows exactly this; nothing
// else holds a copy.
struct Control {
  std::string name;
  ControlKind kind = ControlKind::Label;
  std::string parent;  // "Form1" or the name of the container
  int left = 0, top = 0, width = 0, height = 0;
  int tabOrder = -1;  // -1: takes no focus
  int helpContext = 0;
  std::string caption;
  std::string hint;
  std::string placeholder;  // what the window shows, greyed, while the caption is empty
  bool showHint = true;
  // What the control is, for screen readers, where its caption and hint do not say it.
  std::string purpose;
  std::string upArrowPurpose, downArrowPurpose;  // up-downs: what each arrow does
  bool visible = true;
  bool checked = false;  // radio buttons, check boxes
  bool down = false;     // speed buttons
  bool toggles = false;  // speed buttons that stay down until pressed again
  ButtonGlyph glyph = ButtonGlyph::None;
  bool raised = true;  // panels: drawn with a raised edge
  bool vertical = false;
  int min = 0, max = 0, position = 0;  // scroll bars, up-downs, the spin edit's range
  int smallChange = 1, largeChange = 1;
  int increment = 1;  // up-downs
  std::string text;   // the spin edit's text
  int maxLength = 0;  // the spin edit's text length
};

// The controls in creation order (also the painting order), with stable addresses.
class ControlTable {
 public:
  ControlTable();
  // The control of an id; an id that names none throws std::out_of_range. The logic's parts
  // bind their controls with it once, when they are made, so that a wrong id fails at start.
  Control& operator[](std::string_view name);
  const Control& operator[](std::string_view name) const;
  // The control of an id from outside (an event, a script), or nullptr.
  Control* find(std::string_view name);
  const Control* find(std::string_view name) const;
  const std::deque<Control>& all() const { return controls_; }
  std::deque<Control>& all() { return controls_; }  // the controls' states, never their number

 private:
  std::deque<Control> controls_;
};

}  // namespace marivel
