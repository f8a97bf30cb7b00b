// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The handler table and the dispatch of the window's events to the parts of the main form.
#include <algorithm>
#include <iterator>

#include "app/MainForm.h"
#include "app/Menu.h"
#include "app/Messages.h"
#include "app/edits/EditMode.h"
#include "curve/PeriodControl.h"
#include "text/UiText.h"

namespace marivel {

// What a control does, by its id. Every event of the window's controls reaches the parts
// through this table; the menu's commands are the rows of MainMenuItems (MainMenu.cpp).
struct MainForm::Handler {
  using Action = void (*)(MainForm&);
  std::string_view id;
  Action click = nullptr;                         // a click
  Action change = nullptr;                        // a scroll bar's position changed
  Action release = nullptr;                       // the dragged thumb was let go
  Action changing = nullptr;                      // an up-down, before its step
  void (*stepped)(MainForm&, bool up) = nullptr;  // an up-down's step that moved it
  void (*mouse)(MainForm&, MouseAction, int x, int y, MouseButton) = nullptr;
  // The group whose result a change by this control makes stale, for play on change.
  TestGroup group = TestGroup::None;
};

namespace {

constexpr TestGroup Curve = TestGroup::CurveEdit;

}  // namespace

const MainForm::Handler MainForm::handlers[] = {
    // Length editor, PLAY and the format conversion.
    {.id = "Button9", .click = [](MainForm& f) { f.testLength(); }},
    {.id = "Button7", .click = [](MainForm& f) { f.applyLength(); }},
    {.id = "Button3", .click = [](MainForm& f) { f.playCurrent(); }},
    {.id = "Button1", .click = [](MainForm& f) { f.testConversion(); }},
    {.id = "Button2", .click = [](MainForm& f) { f.applyConversion(); }},
    {.id = "s1",
     .click = [](MainForm& f) { f.conversion_.formatChoiceChanged(); },
     .group = TestGroup::Conversion},
    {.id = "s2",
     .click = [](MainForm& f) { f.conversion_.formatChoiceChanged(); },
     .group = TestGroup::Conversion},
    {.id = "s4",
     .click = [](MainForm& f) { f.conversion_.formatChoiceChanged(); },
     .group = TestGroup::Conversion},
    {.id = "bit",
     .click = [](MainForm& f) { f.conversion_.formatChoiceChanged(); },
     .group = TestGroup::Conversion},
    // The curve-driven edits.
    {.id = "Button4", .click = [](MainForm& f) { f.testCurveEdit(); }},
    {.id = "Button5", .click = [](MainForm& f) { f.applyCurveEdit(); }},
    {.id = "Panel3", .click = [](MainForm& f) { f.modes_.chooseMixFile(); }, .group = Curve},
    {.id = "SB1", .change = [](MainForm& f) { f.modes_.volumeChanged(); }, .group = Curve},
    // The curve, its period and the edit window.
    {.id = "Button6",
     .click = [](MainForm& f) { f.curve_.fitPeriodToSelection(); },
     .group = Curve},
    {.id = "Button8", .click = [](MainForm& f) { f.curve_.fillSine(); }, .group = Curve},
    {.id = "SpeedButton1", .click = [](MainForm& f) { f.curve_.toggleOverlay(); }},
    {.id = "SBHensyu", .change = [](MainForm& f) { f.curve_.periodChanged(); }, .group = Curve},
    {.id = "UpDown1",
     .changing = [](MainForm& f) { f.curve_.holdRaiseArrowsCentred(); },
     .stepped = [](MainForm& f, bool up) { f.curve_.raiseCurve(up); },
     .group = Curve},
    {.id = "UpDown2",
     .changing = [](MainForm& f) { f.curve_.holdShiftArrowsCentred(); },
     .stepped = [](MainForm& f, bool up) { f.curve_.shiftCurve(up); },
     .group = Curve},
    {.id = "UpDown3",
     .changing = [](MainForm& f) { f.curve_.sineAmplitudeStep(); },
     .group = Curve},
    {.id = "Image2",
     .mouse = [](MainForm& f, MouseAction a, int x, int y,
                 MouseButton b) { f.editWindowMouse(a, x, y, b); },
     .group = Curve},
    {.id = "GroupBox1",
     .mouse = [](MainForm& f, MouseAction a, int, int, MouseButton) { f.curveGroupMouse(a); }},
    // The overview and its markers.
    {.id = "SpeedButton2", .click = [](MainForm& f) { f.markers_.rightMarkerToEnd(); }},
    {.id = "SpeedButton3", .click = [](MainForm& f) { f.markers_.leftMarkerToStart(); }},
    {.id = "ScrollBar1",
     .change = [](MainForm& f) { f.overview_.brightnessChanged(); },
     // Arrow and trough steps show at the next redraw; letting go of the thumb redraws.
     .release = [](MainForm& f) { f.view_.redraw(); }},
    {.id = "SBlong",
     .change = [](MainForm& f) { f.length_.lengthChanged(); },
     .group = TestGroup::Length},
    {.id = "Image1",
     .mouse = [](MainForm& f, MouseAction a, int x, int y,
                 MouseButton b) { f.overviewMouse(a, x, y, b); },
     .group = Curve},
};

const MainForm::Handler* MainForm::handlerFor(std::string_view id) {
  // Every edit mode's radio button (app/edits/): the mode it checked shows.
  static constexpr Handler modeButton{
      .id = "", .click = [](MainForm& f) { f.modes_.showCheckedMode(); }, .group = Curve};
  if (editModeNamed(id) != nullptr) return &modeButton;
  const auto it = std::find_if(std::begin(handlers), std::end(handlers),
                               [id](const Handler& h) { return h.id == id; });
  return it == std::end(handlers) ? nullptr : &*it;
}

// ---------------------------------------------------------------- dispatch

bool MainForm::click(std::string_view id) {
  Control* control = controls_.find(id);
  if (control == nullptr) return false;
  // Buttons, radio buttons and check boxes take the focus when clicked.
  const ControlKind kind = control->kind;
  if (kind == ControlKind::Button || kind == ControlKind::RadioButton ||
      kind == ControlKind::CheckBox)
    moveFocus(control->name);
  if (kind == ControlKind::RadioButton) {
    // A click on the checked radio button changes nothing and raises no click.
    if (control->checked) return true;
    for (Control& sibling : controls_.all()) {
      if (sibling.kind == ControlKind::RadioButton && sibling.parent == control->parent)
        sibling.checked = false;
    }
    control->checked = true;
  } else if (kind == ControlKind::CheckBox) {
    control->checked = !control->checked;
  }
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->click == nullptr) return false;
  runHandler(handler->group, [&] { handler->click(*this); });
  return true;
}

bool MainForm::menu(std::string_view id) {
  const MenuItem* item = menuItemNamed(id);
  if (item == nullptr || item->run == nullptr) return false;
  if (menuEnabled(id) && menuVisible(id)) runHandler(item->group, [&] { item->run(*this); });
  return true;
}

bool MainForm::menuEnabled(std::string_view id) const {
  const MenuItem* item = menuItemNamed(id);
  return item == nullptr || item->enabled == nullptr || item->enabled(*this);
}

std::string MainForm::menuCaption(std::string_view id) const {
  const MenuItem* item = menuItemNamed(id);
  if (item == nullptr) return std::string();
  if (item->shownCaption != nullptr) {
    std::string caption = item->shownCaption(*this);
    if (!caption.empty()) return caption;
  }
  return uiString(item->caption);
}

std::optional<bool> MainForm::menuChecked(std::string_view id) const {
  const MenuItem* item = menuItemNamed(id);
  if (item == nullptr || item->checked == nullptr) return std::nullopt;
  return item->checked(*this);
}

bool MainForm::menuVisible(std::string_view id) const {
  const MenuItem* item = menuItemNamed(id);
  return item == nullptr || item->visible == nullptr || item->visible(*this);
}

template <class Run>
void MainForm::runHandler(TestGroup group, Run&& run) {
  const std::uint64_t before = preview_.inputChanges();
  run();
  if (documents_.takeNewDocumentRequest()) resetToNewSound();
  if (preview_.inputChanges() != before) playOnChange_.changed(group);
}

bool MainForm::scroll(std::string_view id, int position) {
  Control* bar = controls_.find(id);
  if (bar == nullptr || bar->kind != ControlKind::ScrollBar) return false;
  moveFocus(bar->name);
  position = std::clamp(position, bar->min, bar->max);
  if (position == bar->position) return true;
  bar->position = position;
  if (const Handler* handler = handlerFor(id); handler != nullptr && handler->change != nullptr)
    runHandler(handler->group, [&] { handler->change(*this); });
  return true;
}

bool MainForm::release(std::string_view id) {
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->release == nullptr) return false;
  handler->release(*this);
  return true;
}

bool MainForm::upDown(std::string_view id, bool up) {
  Control* control = controls_.find(id);
  if (control == nullptr || control->kind != ControlKind::UpDown) return false;
  const Handler* handler = handlerFor(id);
  const auto press = [&] {
    // Changing comes before the step; the step never wraps; the click follows a step.
    if (handler != nullptr && handler->changing != nullptr) handler->changing(*this);
    const int step = up ? control->increment : -control->increment;
    const int stepped = std::clamp(control->position + step, control->min, control->max);
    const bool moved = stepped != control->position;
    control->position = stepped;
    if (moved && handler != nullptr && handler->stepped != nullptr) handler->stepped(*this, up);
  };
  if (handler != nullptr)
    runHandler(handler->group, press);
  else
    press();
  return true;
}

bool MainForm::mouse(std::string_view id, MouseAction action, int x, int y, MouseButton button) {
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->mouse == nullptr) return false;
  runHandler(handler->group, [&] { handler->mouse(*this, action, x, y, button); });
  return true;
}

void MainForm::pointerLeft(std::string_view id) {
  if (id == editWindow_.name) pointUnderPointer_.reset();
}

bool MainForm::key(std::string_view id, CursorKey key) {
  if (id != editWindow_.name) return false;
  moveFocus(editWindow_.name);
  // A key's change of the curve is a stroke's: play on change hears it too.
  runHandler(handlerFor(id)->group, [&] { curve_.pressCursorKey(key); });
  return true;
}

bool MainForm::key(std::string_view id, MarkerKey key) {
  if (id != overviewImage_.name) return false;
  moveFocus(overviewImage_.name);
  // A key moves its marker as a drag to its column does.
  runHandler(handlerFor(id)->group, [&] { moveMarkerTo(markers_.keyTarget(key)); });
  return true;
}

void MainForm::detailViewMouse(MouseAction action, int x, int, MouseButton button) {
  runHandler(handlerFor(overviewImage_.name)->group, [&] {
    if (action == MouseAction::Down && button == MouseButton::Left) dragging_ = true;
    if (action == MouseAction::Up) dragging_ = false;
    // A press moves a marker too: a click in the view sets the nearer end.
    if (dragging_) moveMarkerTo(detail_.overviewColumnAt(x));
  });
}

AccessibleValue MainForm::overviewValue() const {
  const SoundSlot& sound = preview_.current();
  return marivel::overviewValue(markers_.markedSamples(sound.sampleCount()), sound);
}

void MainForm::setCurve(const EditCurve& curve) {
  runHandler(TestGroup::CurveEdit, [&] { curve_.setCurve(curve); });
}

bool MainForm::setPeriod(std::int32_t scale, int position) {
  bool decade = false;
  for (std::int32_t s = PeriodScaleMin; s <= PeriodScaleMax; s *= 10) decade |= s == scale;
  if (!decade || position < PeriodPositionMin || position > PeriodPositionMax) return false;
  runHandler(TestGroup::CurveEdit, [&] { curve_.setPeriod(scale, position); });
  return true;
}

void MainForm::loadCurveFrom(const std::string& path) {
  runHandler(menuItemNamed("LoadCurve1")->group, [&] { curve_.loadCurveFrom(path); });
}

}  // namespace marivel
