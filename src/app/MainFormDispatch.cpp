// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The handler table and the dispatch of the window's events to the parts of the main form.
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "app/MainForm.h"
#include "app/Menu.h"
#include "app/Messages.h"
#include "curve/CurvePresets.h"
#include "text/UiText.h"

namespace marivel {

// What a control or menu item does, by its id. Every event of the window reaches the
// parts through this table.
struct MainForm::Handler {
  using Action = void (*)(MainForm&);
  std::string_view id;
  Action click = nullptr;                         // a click, or the menu command
  bool (*enabled)(const MainForm&) = nullptr;     // menu items that can be unavailable
  bool (*checked)(const MainForm&) = nullptr;     // menu items with a check mark
  Action change = nullptr;                        // a scroll bar's position changed
  Action release = nullptr;                       // the dragged thumb was let go
  Action changing = nullptr;                      // an up-down, before its step
  void (*stepped)(MainForm&, bool up) = nullptr;  // an up-down's step that moved it
  void (*mouse)(MainForm&, MouseAction, int x, int y, MouseButton) = nullptr;
  // The group whose result a change by this control makes stale, for play on change.
  TestGroup group = TestGroup::None;
  std::string (*caption)(const MainForm&) = nullptr;  // menu items that name what they do
  bool (*visible)(const MainForm&) = nullptr;         // menu items that are not always there
};

namespace {

constexpr TestGroup Curve = TestGroup::CurveEdit;

// "長さの適用を元に戻す(&U)": the menu item names the Apply it takes back or brings again.
// pattern: the caption with %1 for the name.
std::string historyCaption(const std::string& name, std::string_view pattern) {
  return name.empty() ? std::string() : uiFormat(pattern, {uiString(name)});
}

}  // namespace

template <CurveShape Shape>
constexpr MainForm::Handler MainForm::shapeHandler(std::string_view id) {
  return {.id = id, .click = [](MainForm& f) { f.curve_.fillShape(Shape); }, .group = Curve};
}

template <std::size_t Index>
constexpr MainForm::Handler MainForm::recentFileHandler(std::string_view id) {
  return {.id = id,
          .click =
              [](MainForm& f) {
                // A copy: opening puts the file first in the list.
                if (Index >= f.recent_.paths().size()) return;
                const std::string path = f.recent_.paths()[Index];
                if (f.recent_.entry(Index) == RecentFiles::Entry::Imported)
                  f.importExport_.importFile(path);
                else
                  f.documents_.openFile(path);
              },
          .enabled =
              [](const MainForm& f) {
                std::error_code error;
                return Index < f.recent_.paths().size() &&
                       std::filesystem::exists(f.recent_.paths()[Index], error);
              },
          .caption =
              [](const MainForm& f) {
                return Index < f.recent_.paths().size()
                           ? "&" + std::to_string(Index + 1) + " " + f.recent_.paths()[Index]
                           : std::string();
              },
          .visible = [](const MainForm& f) { return Index < f.recent_.paths().size(); }};
}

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
    {.id = "H1", .click = [](MainForm& f) { f.modes_.selectMode("H1"); }, .group = Curve},
    {.id = "H2", .click = [](MainForm& f) { f.modes_.selectMode("H2"); }, .group = Curve},
    {.id = "H3", .click = [](MainForm& f) { f.modes_.selectMode("H3"); }, .group = Curve},
    {.id = "H4", .click = [](MainForm& f) { f.modes_.selectMode("H4"); }, .group = Curve},
    {.id = "H5", .click = [](MainForm& f) { f.modes_.selectMode("H5"); }, .group = Curve},
    {.id = "H6", .click = [](MainForm& f) { f.modes_.selectMode("H6"); }, .group = Curve},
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
     .release = [](MainForm& f) { f.redrawOverview(); }},
    {.id = "SBlong",
     .change = [](MainForm& f) { f.length_.lengthChanged(); },
     .group = TestGroup::Length},
    {.id = "Image1",
     .mouse = [](MainForm& f, MouseAction a, int x, int y,
                 MouseButton b) { f.overviewMouse(a, x, y, b); },
     .group = Curve},
    // The menu.
    {.id = "New1", .click = [](MainForm& f) { f.documents_.newDocument(); }},
    {.id = "Open1", .click = [](MainForm& f) { f.documents_.open(); }},
    {.id = "K1", .click = [](MainForm& f) { f.documents_.save(); }},
    {.id = "SaveAs1", .click = [](MainForm& f) { f.documents_.saveAs(); }},
    {.id = "Import1", .click = [](MainForm& f) { f.importExport_.importChosenFile(); }},
    {.id = "Export1", .click = [](MainForm& f) { f.importExport_.exportChosenFile(); }},
    {.id = "Exit1", .click = [](MainForm& f) { f.documents_.exit(); }},
    {.id = "Recent1", .enabled = [](const MainForm& f) { return !f.recent_.paths().empty(); }},
    recentFileHandler<0>("RecentFile1"),
    recentFileHandler<1>("RecentFile2"),
    recentFileHandler<2>("RecentFile3"),
    recentFileHandler<3>("RecentFile4"),
    recentFileHandler<4>("RecentFile5"),
    recentFileHandler<5>("RecentFile6"),
    recentFileHandler<6>("RecentFile7"),
    recentFileHandler<7>("RecentFile8"),
    {.id = "Undo1",
     .click = [](MainForm& f) { f.undo(); },
     .enabled = [](const MainForm& f) { return f.preview_.history().canUndo(); },
     .caption =
         [](const MainForm& f) {
           return historyCaption(f.preview_.history().undoName(), MARIVEL_TEXT("%1を元に戻す(&U)"));
         }},
    {.id = "Redo1",
     .click = [](MainForm& f) { f.redo(); },
     .enabled = [](const MainForm& f) { return f.preview_.history().canRedo(); },
     .caption =
         [](const MainForm& f) {
           return historyCaption(f.preview_.history().redoName(), MARIVEL_TEXT("%1をやり直す(&R)"));
         }},
    {.id = "PlayOnChange1",
     .click = [](MainForm& f) { f.playOnChange_.toggle(); },
     .checked = [](const MainForm& f) { return f.playOnChange_.enabled(); }},
    {.id = "StatusBar1",
     .click = [](MainForm& f) { f.toggleStatusBar(); },
     .checked = [](const MainForm& f) { return f.statusBarShown_; }},
    {.id = "DetailView1",
     .click = [](MainForm& f) { f.detail_.toggleShown(); },
     .checked = [](const MainForm& f) { return f.detail_.shown(); }},
    shapeHandler<CurveShape::SawUp>("SawUp1"),
    shapeHandler<CurveShape::SawDown>("SawDown1"),
    shapeHandler<CurveShape::Triangle>("Triangle1"),
    shapeHandler<CurveShape::Square>("Square1"),
    shapeHandler<CurveShape::Attack>("Attack1"),
    shapeHandler<CurveShape::Decay>("Decay1"),
    {.id = "Random1", .click = [](MainForm& f) { f.curve_.fillRandom(); }, .group = Curve},
    {.id = "SaveCurve1", .click = [](MainForm& f) { f.curve_.saveCurve(); }},
    {.id = "LoadCurve1", .click = [](MainForm& f) { f.curve_.loadCurve(); }, .group = Curve},
    {.id = "PlaySound1", .click = [](MainForm& f) { f.playCurrent(); }},
    {.id = "Stop1", .click = [](MainForm& f) { f.stopPlayback(); }},
    {.id = "Japanese1",
     .click = [](MainForm& f) { f.chooseLanguage(Language::Japanese); },
     .checked = [](const MainForm& f) { return f.chosenLanguage_ == Language::Japanese; }},
    {.id = "English1",
     .click = [](MainForm& f) { f.chooseLanguage(Language::English); },
     .checked = [](const MainForm& f) { return f.chosenLanguage_ == Language::English; }},
    {.id = "Contents1", .click = [](MainForm& f) { f.help_.showHelpContents(); }},
    {.id = "About1", .click = [](MainForm& f) { f.help_.showAbout(); }},
};

const MainForm::Handler* MainForm::handlerFor(std::string_view id) {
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
  runHandler(*handler, [&] { handler->click(*this); });
  return true;
}

bool MainForm::menu(std::string_view id) {
  if (menuItemNamed(id) == nullptr) return false;
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->click == nullptr) return false;
  if (menuEnabled(id) && menuVisible(id)) runHandler(*handler, [&] { handler->click(*this); });
  return true;
}

bool MainForm::menuEnabled(std::string_view id) const {
  const Handler* handler = handlerFor(id);
  return handler == nullptr || handler->enabled == nullptr || handler->enabled(*this);
}

std::string MainForm::menuCaption(std::string_view id) const {
  const Handler* handler = handlerFor(id);
  if (handler != nullptr && handler->caption != nullptr) {
    std::string caption = handler->caption(*this);
    if (!caption.empty()) return caption;
  }
  const MenuItem* item = menuItemNamed(id);
  return item != nullptr ? uiString(item->caption) : std::string();
}

std::optional<bool> MainForm::menuChecked(std::string_view id) const {
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->checked == nullptr) return std::nullopt;
  return handler->checked(*this);
}

bool MainForm::menuVisible(std::string_view id) const {
  const Handler* handler = handlerFor(id);
  return handler == nullptr || handler->visible == nullptr || handler->visible(*this);
}

template <class Run>
void MainForm::runHandler(const Handler& handler, Run&& run) {
  const std::uint64_t before = preview_.inputChanges();
  run();
  if (preview_.inputChanges() != before) playOnChange_.changed(handler.group);
}

bool MainForm::scroll(std::string_view id, int position) {
  const Control* bar = controls_.find(id);
  if (bar == nullptr || bar->kind != ControlKind::ScrollBar) return false;
  moveFocus(bar->name);
  setScrollPosition(id, position);
  return true;
}

void MainForm::setScrollPosition(std::string_view id, int position) {
  Control& bar = controls_[id];
  position = std::clamp(position, bar.min, bar.max);
  if (position == bar.position) return;
  bar.position = position;
  if (const Handler* handler = handlerFor(id); handler != nullptr && handler->change != nullptr)
    runHandler(*handler, [&] { handler->change(*this); });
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
    runHandler(*handler, press);
  else
    press();
  return true;
}

bool MainForm::mouse(std::string_view id, MouseAction action, int x, int y, MouseButton button) {
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->mouse == nullptr) return false;
  runHandler(*handler, [&] { handler->mouse(*this, action, x, y, button); });
  return true;
}

void MainForm::pointerLeft(std::string_view id) {
  if (id == "Image2") pointUnderPointer_.reset();
}

bool MainForm::key(std::string_view id, CursorKey key) {
  if (id != "Image2") return false;
  moveFocus("Image2");
  // A key's change of the curve is a stroke's: play on change hears it too.
  runHandler(*handlerFor("Image2"), [&] { curve_.pressCursorKey(key); });
  return true;
}

bool MainForm::key(std::string_view id, MarkerKey key) {
  if (id != "Image1") return false;
  moveFocus("Image1");
  // A key moves its marker as a drag to its column does.
  runHandler(*handlerFor("Image1"), [&] { moveMarkerTo(markers_.keyTarget(key)); });
  return true;
}

void MainForm::detailViewMouse(MouseAction action, int x, int, MouseButton button) {
  runHandler(*handlerFor("Image1"), [&] {
    if (action == MouseAction::Down && button == MouseButton::Left) dragging_ = true;
    if (action == MouseAction::Up) dragging_ = false;
    // A press moves a marker too: a click in the view sets the nearer end.
    if (dragging_) moveMarkerTo(detail_.overviewColumnAt(x));
  });
}

AccessibleValue MainForm::overviewValue() const {
  const SoundSlot& sound = preview_.current();
  return marivel::overviewValue(markers_.markedSamples(sound.sampleCount), sound);
}

void MainForm::loadCurveFrom(const std::string& path) {
  runHandler(*handlerFor("LoadCurve1"), [&] { curve_.loadCurveFrom(path); });
}

}  // namespace marivel
