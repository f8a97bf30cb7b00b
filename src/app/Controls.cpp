// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Controls.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/edits/EditMode.h"
#include "text/UiText.h"

namespace marivel {

namespace {

using K = ControlKind;
// The parent name of controls that stand directly on the window. Their tab numbers run from 0 to 6
// across the functions below: GroupBox1, GroupBox3, Panel1, Panel2, GroupBox2, ScrollBar1,
// SpeedButton1. A new stop has to fit into that sequence, whichever function adds it.
constexpr const char* F = "Form1";

// Sets what every control needs and leaves the other fields at their defaults. The helpers below
// take such a control by value and return it changed, so calls can be nested.
Control make(std::string name, K kind, std::string parent, int left, int top, int width, int height,
             int tab, int help = 0) {
  Control c;
  c.name = std::move(name);
  c.kind = kind;
  c.parent = std::move(parent);
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.tabOrder = tab;
  c.helpContext = help;
  return c;
}

// Takes source texts and stores what uiString() returns for them, so callers must not translate
// beforehand. It writes the hint even when none is given.
Control labelled(Control c, std::string caption, std::string hint = {}) {
  c.caption = uiString(caption);
  c.hint = uiString(hint);
  return c;
}

// Sets the hint itself, so a hint given by an inner labelled() would be overwritten. The position
// is stored as passed, without a check against min and max.
Control scrollBar(Control c, bool vertical, int min, int max, int position, int smallChange,
                  int largeChange, std::string hint = {}) {
  c.vertical = vertical;
  c.min = min;
  c.max = max;
  c.position = position;
  c.smallChange = smallChange;
  c.largeChange = largeChange;
  c.hint = uiString(hint);
  return c;
}

Control speedButton(Control c, ButtonGlyph glyph, bool toggles = false) {
  c.glyph = glyph;
  c.toggles = toggles;
  return c;
}

// Starts at 0, the lower limit. CurveEditor moves UpDown1 and UpDown2 to 50 and, at the first
// sine, UpDown3 to 99.
Control upDown(Control c, bool vertical, int max, int increment) {
  c.vertical = vertical;
  c.min = 0;
  c.max = max;
  c.position = 0;
  c.increment = increment;
  return c;
}

// The overview with its markers and end buttons, the overlay switch, the information panel.
void addOverviewControls(std::deque<Control>& controls) {
  // Appending fixes both the creation and the painting order, so a container is added before the
  // controls inside it.
  const auto add = [&controls](Control c) { controls.push_back(std::move(c)); };
  // The overlay switch and the overview take the focus too: the switch after the designed
  // stops of the window, the overview as the one stop of its panel.
  add(speedButton(labelled(make("SpeedButton1", K::SpeedButton, F, 296, 108, 25, 25, 6), "",
                           MARIVEL_TEXT("重ね表示")),
                  ButtonGlyph::OverlayArrow, true));
  add(speedButton(make("SpeedButton2", K::SpeedButton, F, 441, 0, 17, 104, -1),
                  ButtonGlyph::TriangleRight));
  add(speedButton(make("SpeedButton3", K::SpeedButton, F, 8, 0, 17, 104, -1),
                  ButtonGlyph::TriangleLeft));
  add(make("Panel1", K::Panel, F, 328, 104, 129, 41, 2, 32));
  add(labelled(make("Label5", K::Label, "Panel1", 8, 4, 31, 12, -1), "44kHz"));
  add(labelled(make("Label7", K::Label, "Panel1", 48, 4, 27, 12, -1), "16Bit"));
  add(labelled(make("Label12", K::Label, "Panel1", 88, 4, 32, 12, -1), MARIVEL_TEXT("0.01秒")));
  add(labelled(make("Label6", K::Label, "Panel1", 8, 24, 33, 12, -1), "Label6"));
  add(labelled(make("Button3", K::Button, "Panel1", 88, 20, 33, 17, 0, 6), "PLAY",
               MARIVEL_TEXT("現在のデータを再生")));
  Control overviewPanel = make("Panel2", K::Panel, F, 24, 0, 417, 105, 3);
  overviewPanel.raised = false;
  add(overviewPanel);
  // The picture fills its panel, 417 by 105. The two bevels come after it so that they are painted
  // on top of it.
  add(make("Image1", K::Overview, "Panel2", 0, 0, 417, 105, 0));
  add(make("Bevel1", K::Bevel, "Panel2", 0, 0, 14, 105, -1));
  add(make("Bevel2", K::Bevel, "Panel2", 415, 0, 9, 105, -1));
}

// The curve editor: edit window, curve tools, period, Test and Apply; the mode buttons come
// from the edit registry (addModeButtons).
void addCurveGroup(std::deque<Control>& controls) {
  // Tab numbers count within the parent. Those given here are 0 to 2, 6 to 8 and 12 to 17; the
  // mode buttons bring their own from the edit registry, so a new control must avoid both sets.
  const auto add = [&controls](Control c) { controls.push_back(std::move(c)); };
  add(labelled(make("GroupBox1", K::GroupBox, F, 8, 132, 313, 181, 0, 3),
               MARIVEL_TEXT("波形編集")));
  // The edit window comes in the tab order right after the mode buttons, for its point cursor.
  add(make("Image2", K::EditWindow, "GroupBox1", 40, 36, 255, 99, 12));
  add(make("Label1", K::Label, "GroupBox1", 8, 32, 24, 12, -1));
  add(make("Label2", K::Label, "GroupBox1", 8, 80, 33, 17, -1));
  add(make("Label3", K::Label, "GroupBox1", 8, 128, 18, 12, -1));
  add(labelled(make("Label4", K::Label, "GroupBox1", 8, 164, 44, 12, -1),
               MARIVEL_TEXT("周期(秒)")));
  add(labelled(make("Label10", K::Label, "GroupBox1", 8, 136, 24, 12, -1), "100%"));
  // Has no caption yet: CurveEditor::showPeriod() writes the period into it.
  add(make("Label14", K::Label, "GroupBox1", 176, 160, 33, 17, -1));
  add(labelled(make("Button4", K::Button, "GroupBox1", 232, 160, 33, 17, 0, 34),
               MARIVEL_TEXT("テスト"), MARIVEL_TEXT("この編集内容を試す")));
  add(labelled(make("Button5", K::Button, "GroupBox1", 272, 160, 33, 17, 1, 35),
               MARIVEL_TEXT("適用"), MARIVEL_TEXT("編集内容を決定")));
  Control fit = labelled(make("Button6", K::Button, "GroupBox1", 152, 160, 17, 17, 2, 27), "",
                         MARIVEL_TEXT("周期を長さに合わせる"));
  fit.glyph = ButtonGlyph::FitPeriod;  // it has no caption: its picture says what it does
  add(fit);
  add(scrollBar(make("SB1", K::ScrollBar, "GroupBox1", 8, 40, 17, 97, 6, 9), true, 0, 100, 100, 1,
                10, MARIVEL_TEXT("音量")));
  Control sine = labelled(make("Button8", K::Button, "GroupBox1", 256, 136, 25, 17, 7, 36), "sin",
                          MARIVEL_TEXT("波形表示窓にSINカーブを表示"));
  // The hint is still stored: accessibleDescription() returns it, since the name of this button is
  // its caption "sin".
  sine.showHint = false;
  add(sine);
  // CurveEditor limits positions set from code to this range and changes the decade when the bar
  // stands at PeriodPositionMin or PeriodPositionMax, so the range has to reach both.
  add(scrollBar(make("SBHensyu", K::ScrollBar, "GroupBox1", 56, 160, 97, 17, 8, 27), false, 1, 100,
                10, 1, 5));
  // The first two ranges, 0 to 100, have 50 in the middle, where CurveEditor holds them. The third
  // is a real value, the sine amplitude from 0 to 99 in steps of 5.
  add(upDown(make("UpDown1", K::UpDown, "GroupBox1", 296, 64, 16, 49, 13, 25), true, 100, 1));
  add(upDown(make("UpDown2", K::UpDown, "GroupBox1", 136, 136, 57, 17, 14, 25), false, 100, 1));
  add(upDown(make("UpDown3", K::UpDown, "GroupBox1", 280, 136, 16, 17, 15, 26), true, 99, 5));
  Control mixPanel =
      labelled(make("Panel3", K::ClickablePanel, "GroupBox1", 40, 136, 89, 17, 16, 13), "",
               MARIVEL_TEXT("ﾐｷｼﾝｸﾞするﾌｧｲﾙ"));
  // Short enough for the panel in both languages: it tells what a click there does.
  mixPanel.placeholder = uiString("ファイルを選択");
  add(mixPanel);
  // The number is held twice, as position and as text, and the two must agree. 40 is also the
  // point count that CurveEditor::resetForNewSound() sets; three characters are enough for the
  // maximum of 255.
  Control spin = make("SpinEdit1", K::SpinEdit, "GroupBox1", 200, 136, 49, 21, 17, 33);
  spin.min = 2;
  spin.max = 255;
  spin.position = 40;
  spin.text = "40";
  spin.maxLength = 3;
  add(spin);
}

// Each edit mode's radio button, made where its row places it among the controls.
void addModeButtons(std::deque<Control>& controls) {
  for (const EditMode* mode : editModeList()) {
    const ModeButton& b = mode->button;
    // Searched afresh for each mode, because an insertion invalidates the deque's iterators.
    // Buttons already inserted are found too, so a mode can stand after an earlier mode's button.
    // If two modes name the same control, the later one lands directly behind it, before the
    // earlier one.
    const auto after = std::find_if(controls.begin(), controls.end(),
                                    [&b](const Control& c) { return c.name == b.createdAfter; });
    if (after == controls.end())
      throw std::out_of_range("no control " + std::string(b.createdAfter));
    // insert() places before its iterator, hence std::next. Inserting in the middle of a deque
    // also invalidates references to its elements, so this must be over before anything binds a
    // Control&.
    controls.insert(std::next(after),
                    labelled(make(std::string(mode->id), K::RadioButton, "GroupBox1", b.left, b.top,
                                  b.width, b.height, b.tabOrder, mode->helpTopic),
                             std::string(b.caption)));
  }
}

// The conversion.
void addFormatGroup(std::deque<Control>& controls) {
  // The tab numbers start again at 0 inside this group.
  const auto add = [&controls](Control c) { controls.push_back(std::move(c)); };
  add(labelled(make("GroupBox3", K::GroupBox, F, 328, 224, 129, 89, 1, 5),
               MARIVEL_TEXT("形式変換")));
  add(labelled(make("s1", K::RadioButton, "GroupBox3", 8, 16, 49, 17, 0, 5), "11kHz"));
  add(labelled(make("s2", K::RadioButton, "GroupBox3", 8, 40, 49, 17, 1, 5), "22kHz"));
  add(labelled(make("s4", K::RadioButton, "GroupBox3", 8, 64, 49, 17, 2, 5), "44kHz"));
  add(labelled(make("bit", K::CheckBox, "GroupBox3", 64, 16, 49, 17, 3, 5), "16Bit"));
  add(labelled(make("Button1", K::Button, "GroupBox3", 64, 40, 33, 17, 4, 34),
               MARIVEL_TEXT("テスト"), MARIVEL_TEXT("この形式を試す")));
  add(labelled(make("Button2", K::Button, "GroupBox3", 64, 64, 33, 17, 5, 35), MARIVEL_TEXT("適用"),
               MARIVEL_TEXT("この形式に決定")));
}

// The length editor, and the brightness bar last.
void addLengthGroup(std::deque<Control>& controls) {
  const auto add = [&controls](Control c) { controls.push_back(std::move(c)); };
  add(labelled(make("GroupBox2", K::GroupBox, F, 328, 152, 129, 65, 4, 4),
               MARIVEL_TEXT("長さ編集")));
  add(make("Label9", K::Label, "GroupBox2", 97, 16, 16, 12, -1));
  add(labelled(make("Button7", K::Button, "GroupBox2", 80, 40, 33, 17, 0, 35), MARIVEL_TEXT("適用"),
               MARIVEL_TEXT("この長さに決定")));
  // Has neither caption nor hint; its name comes from the purposes table.
  add(scrollBar(make("SBlong", K::ScrollBar, "GroupBox2", 8, 16, 81, 15, 1), false, 1, 100, 10, 1,
                5));
  add(labelled(make("Button9", K::Button, "GroupBox2", 40, 40, 33, 17, 2, 34),
               MARIVEL_TEXT("テスト"), MARIVEL_TEXT("この長さを試す")));
  // Although added here, this bar's parent is the window and not GroupBox2, so its position counts
  // from the window's corner.
  add(scrollBar(make("ScrollBar1", K::ScrollBar, F, 8, 108, 281, 17, 5, 30), false, 1, 100, 30, 1,
                10, MARIVEL_TEXT("明るさ")));
}

// Holds the source text, not the translation: the constructor passes it through uiString() when
// the table is built.
struct Purpose {
  std::string_view id;
  const char* purpose;
};

// What the controls are whose caption and hint do not say it: without either, or with a
// caption that only shows a value or can be empty.
constexpr Purpose purposes[] = {
    {"SpeedButton2", MARIVEL_TEXT("右のマーカーを終わりへ")},
    {"SpeedButton3", MARIVEL_TEXT("左のマーカーを始めへ")},
    {"Panel1", MARIVEL_TEXT("現在のデータ")},
    {"Panel2", MARIVEL_TEXT("全体の波形")},
    {"Image1", MARIVEL_TEXT("全体の波形")},
    {"Bevel1", MARIVEL_TEXT("左のマーカー")},
    {"Bevel2", MARIVEL_TEXT("右のマーカー")},
    {"Image2", MARIVEL_TEXT("波形表示窓")},
    {"Label1", MARIVEL_TEXT("上端の目盛り")},
    {"Label2", MARIVEL_TEXT("中央の目盛り")},
    {"Label3", MARIVEL_TEXT("下端の目盛り")},
    {"SBHensyu", MARIVEL_TEXT("周期")},
    {"UpDown1", MARIVEL_TEXT("曲線を上下に動かす")},
    {"UpDown2", MARIVEL_TEXT("曲線を左右にずらす")},
    {"UpDown3", MARIVEL_TEXT("sinの振幅")},
    {"SpinEdit1", MARIVEL_TEXT("点の数")},
    {"SBlong", MARIVEL_TEXT("長さ")},
    {"Panel3", MARIVEL_TEXT("ﾐｷｼﾝｸﾞするﾌｧｲﾙ")},
};

// Kept apart from Purpose because an up-down needs both: a purpose for the whole control and one
// for each arrow.
struct ArrowPurposes {
  std::string_view id;
  const char* up;  // the upper or the right arrow
  const char* down;
};

// UpDown2 lies horizontally, so its "up" text describes the shift to the right.
constexpr ArrowPurposes arrowPurposes[] = {
    {"UpDown1", MARIVEL_TEXT("曲線を上げる"), MARIVEL_TEXT("曲線を下げる")},
    {"UpDown2", MARIVEL_TEXT("曲線を右へずらす"), MARIVEL_TEXT("曲線を左へずらす")},
    {"UpDown3", MARIVEL_TEXT("sinの振幅を大きく"), MARIVEL_TEXT("sinの振幅を小さく")},
};

}  // namespace

// The order matters. addModeButtons() can place a button only after a control that already exists,
// so one from the format or length group cannot serve as its anchor. The purposes come last
// because they look up finished controls. Once the constructor is done, the number of controls
// stays fixed, which keeps the references held by CurveEditor valid.
ControlTable::ControlTable() {
  addOverviewControls(controls_);
  addCurveGroup(controls_);
  addModeButtons(controls_);
  addFormatGroup(controls_);
  addLengthGroup(controls_);
  // Looked up with operator[], so a row with an unknown id throws here and is not silently
  // skipped.
  for (const Purpose& p : purposes) (*this)[p.id].purpose = uiString(p.purpose);
  for (const ArrowPurposes& a : arrowPurposes) {
    Control& upDown = (*this)[a.id];
    upDown.upArrowPurpose = uiString(a.up);
    upDown.downArrowPurpose = uiString(a.down);
  }
}

// A linear search by exact name; were a name used twice, the first control created would be
// returned.
Control* ControlTable::find(std::string_view name) {
  for (Control& c : controls_)
    if (c.name == name) return &c;
  return nullptr;
}

// The cast only lets both versions share one search: the other find() changes nothing, and the
// result is const again.
const Control* ControlTable::find(std::string_view name) const {
  return const_cast<ControlTable*>(this)->find(name);
}

// For ids written in the program, where a miss is a programming error; find() is for names that
// may be unknown.
Control& ControlTable::operator[](std::string_view name) {
  if (Control* c = find(name)) return *c;
  throw std::out_of_range("no control " + std::string(name));
}

const Control& ControlTable::operator[](std::string_view name) const {
  return const_cast<ControlTable*>(this)->operator[](name);
}

}  // namespace marivel
