// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/MainForm.h"

#include <algorithm>
#include <iterator>

#include "app/Menu.h"
#include "app/Messages.h"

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
};

const MainForm::Handler MainForm::handlers[] = {
    // Length editor, PLAY and the format conversion.
    {.id = "Button9", .click = [](MainForm& f) { f.testLength(); }},
    {.id = "Button7", .click = [](MainForm& f) { f.applyLength(); }},
    {.id = "Button3", .click = [](MainForm& f) { f.playCurrent(); }},
    {.id = "Button1", .click = [](MainForm& f) { f.testConversion(); }},
    {.id = "Button2", .click = [](MainForm& f) { f.applyConversion(); }},
    {.id = "s1", .click = [](MainForm& f) { f.conversion_.formatChoiceChanged(); }},
    {.id = "s2", .click = [](MainForm& f) { f.conversion_.formatChoiceChanged(); }},
    {.id = "s4", .click = [](MainForm& f) { f.conversion_.formatChoiceChanged(); }},
    {.id = "bit", .click = [](MainForm& f) { f.conversion_.formatChoiceChanged(); }},
    // The curve-driven edits.
    {.id = "Button4", .click = [](MainForm& f) { f.testCurveEdit(); }},
    {.id = "Button5", .click = [](MainForm& f) { f.applyCurveEdit(); }},
    {.id = "H1", .click = [](MainForm& f) { f.modes_.selectMode("H1"); }},
    {.id = "H2", .click = [](MainForm& f) { f.modes_.selectMode("H2"); }},
    {.id = "H3", .click = [](MainForm& f) { f.modes_.selectMode("H3"); }},
    {.id = "H4", .click = [](MainForm& f) { f.modes_.selectMode("H4"); }},
    {.id = "H5", .click = [](MainForm& f) { f.modes_.selectMode("H5"); }},
    {.id = "H6", .click = [](MainForm& f) { f.modes_.selectMode("H6"); }},
    {.id = "Panel3", .click = [](MainForm& f) { f.modes_.chooseMixFile(); }},
    {.id = "SB1", .change = [](MainForm& f) { f.modes_.volumeChanged(); }},
    // The curve, its period and the edit window.
    {.id = "Button6", .click = [](MainForm& f) { f.curve_.fitPeriodToSelection(); }},
    {.id = "Button8", .click = [](MainForm& f) { f.curve_.fillSine(); }},
    {.id = "SpeedButton1", .click = [](MainForm& f) { f.curve_.toggleOverlay(); }},
    {.id = "SBHensyu", .change = [](MainForm& f) { f.curve_.periodChanged(); }},
    {.id = "UpDown1",
     .changing = [](MainForm& f) { f.curve_.holdRaiseArrowsCentred(); },
     .stepped = [](MainForm& f, bool up) { f.curve_.raiseCurve(up); }},
    {.id = "UpDown2",
     .changing = [](MainForm& f) { f.curve_.holdShiftArrowsCentred(); },
     .stepped = [](MainForm& f, bool up) { f.curve_.shiftCurve(up); }},
    {.id = "UpDown3", .changing = [](MainForm& f) { f.curve_.sineAmplitudeStep(); }},
    {.id = "Image2",
     .mouse = [](MainForm& f, MouseAction a, int x, int y,
                 MouseButton b) { f.editWindowMouse(a, x, y, b); }},
    {.id = "GroupBox1",
     .mouse = [](MainForm& f, MouseAction a, int, int, MouseButton) { f.curveGroupMouse(a); }},
    // The overview and its markers.
    {.id = "SpeedButton2", .click = [](MainForm& f) { f.markers_.rightMarkerToEnd(); }},
    {.id = "SpeedButton3", .click = [](MainForm& f) { f.markers_.leftMarkerToStart(); }},
    {.id = "ScrollBar1",
     .change = [](MainForm& f) { f.overview_.brightnessChanged(); },
     // Arrow and trough steps show at the next redraw; letting go of the thumb redraws.
     .release = [](MainForm& f) { f.redrawOverview(); }},
    {.id = "SBlong", .change = [](MainForm& f) { f.length_.lengthChanged(); }},
    {.id = "Image1",
     .mouse = [](MainForm& f, MouseAction a, int x, int y,
                 MouseButton b) { f.overviewMouse(a, x, y, b); }},
    // The menu.
    {.id = "New1", .click = [](MainForm& f) { f.documents_.newDocument(); }},
    {.id = "Open1", .click = [](MainForm& f) { f.documents_.open(); }},
    {.id = "K1", .click = [](MainForm& f) { f.documents_.save(); }},
    {.id = "SaveAs1", .click = [](MainForm& f) { f.documents_.saveAs(); }},
    {.id = "Import1", .click = [](MainForm& f) { f.importExport_.importChosenFile(); }},
    {.id = "Export1", .click = [](MainForm& f) { f.importExport_.exportChosenFile(); }},
    {.id = "Exit1", .click = [](MainForm& f) { f.documents_.exit(); }},
    {.id = "Undo1",
     .click = [](MainForm& f) { f.undo(); },
     .enabled = [](const MainForm& f) { return f.preview_.history().canUndo(); }},
    {.id = "Redo1",
     .click = [](MainForm& f) { f.redo(); },
     .enabled = [](const MainForm& f) { return f.preview_.history().canRedo(); }},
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

MainForm::MainForm(Platform& platform, std::vector<std::string> arguments)
    : platform_(platform),
      arguments_(std::move(arguments)),
      preview_(platform),
      documents_(
          platform, preview_, [this] { resetToNewSound(); }, [this] { redrawOverview(); }),
      overview_(controls_),
      markers_(controls_),
      curve_(controls_, platform, preview_, markers_, overview_,
             [this](std::string_view id, int position) { setScrollPosition(id, position); }),
      modes_(controls_, preview_, documents_),
      length_(controls_, preview_),
      conversion_(controls_, preview_),
      help_(platform, controls_),
      importExport_(documents_, preview_, platform),
      chosenLanguage_(language()) {}

// ---------------------------------------------------------------- start and close

void MainForm::start() {
  overview_.createBitmap();
  documents_.start();
  preview_.freeCurrent();
  curve_.start();
  resetToNewSound();
  if (!arguments_.empty()) documents_.openAtStart(arguments_.front());
}

void MainForm::close() {
  preview_.freeCurrent();
  preview_.discardBuilt();
  // The overview bitmap is freed with the form, which the window may still paint from.
}

void MainForm::resetToNewSound() {
  preview_.startNewSound();
  overview_.brightnessChanged();
  modes_.resetForNewSound();
  conversion_.resetForNewSound();
  documents_.startNewDocument();
  dragging_ = false;
  curve_.resetForNewSound();
  length_.showLength();
  preview_.emptyCurrent();
  // The first sound is the length's Apply to the empty one.
  applyLength();
  markers_.selectAll(preview_.current().sampleCount);
  redrawOverview();
  curve_.redraw();
  preview_.clearHistory();
  preview_.setSaved(true);
}

void MainForm::redrawOverview() {
  overview_.redraw(preview_.current());
  if (curve_.overlayOn()) curve_.redraw();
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
  handler->click(*this);
  return true;
}

bool MainForm::menu(std::string_view id) {
  if (menuItemNamed(id) == nullptr) return false;
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->click == nullptr) return false;
  if (menuEnabled(id)) handler->click(*this);
  return true;
}

bool MainForm::menuEnabled(std::string_view id) const {
  const Handler* handler = handlerFor(id);
  return handler == nullptr || handler->enabled == nullptr || handler->enabled(*this);
}

std::optional<bool> MainForm::menuChecked(std::string_view id) const {
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->checked == nullptr) return std::nullopt;
  return handler->checked(*this);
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
    handler->change(*this);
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
  // Changing comes before the step; the step never wraps; the click follows a step.
  if (handler != nullptr && handler->changing != nullptr) handler->changing(*this);
  const int step = up ? control->increment : -control->increment;
  const int stepped = std::clamp(control->position + step, control->min, control->max);
  const bool moved = stepped != control->position;
  control->position = stepped;
  if (moved && handler != nullptr && handler->stepped != nullptr) handler->stepped(*this, up);
  return true;
}

bool MainForm::mouse(std::string_view id, MouseAction action, int x, int y, MouseButton button) {
  const Handler* handler = handlerFor(id);
  if (handler == nullptr || handler->mouse == nullptr) return false;
  handler->mouse(*this, action, x, y, button);
  return true;
}

bool MainForm::key(std::string_view id, CursorKey key) {
  if (id != "Image2") return false;
  moveFocus("Image2");
  curve_.pressCursorKey(key);
  return true;
}

AccessibleValue MainForm::overviewValue() const {
  const SoundSlot& sound = preview_.current();
  return marivel::overviewValue(markers_.markedSamples(sound.sampleCount), sound);
}

// ---------------------------------------------------------------- focus

void MainForm::typePointCount(const std::string& text) {
  moveFocus("SpinEdit1");
  Control& field = controls_["SpinEdit1"];
  field.text = text.substr(0, std::size_t(field.maxLength));
}

void MainForm::focusChanged(std::string_view id) {
  if (focused_ == id) return;
  const bool leavingPointCount = focused_ == "SpinEdit1";
  focused_ = std::string(id);
  curve_.showCursor(focused_ == "Image2");
  if (leavingPointCount) curve_.applyPointCount();
}

void MainForm::moveFocus(const std::string& id) {
  if (focused_ == id) return;
  platform_.setFocus(id);
  focusChanged(id);
}

// ---------------------------------------------------------------- pointer

void MainForm::overviewMouse(MouseAction action, int x, int y, MouseButton button) {
  if (!markers_.reachesImage(action, x, y)) return;
  if (action == MouseAction::Down) {
    if (button == MouseButton::Left) dragging_ = true;
  } else if (action == MouseAction::Up) {
    dragging_ = false;
  } else if (dragging_) {
    markers_.dragTo(x);
    preview_.discardBuilt();
    curve_.redraw();
  }
}

void MainForm::editWindowMouse(MouseAction action, int x, int y, MouseButton button) {
  if (action == MouseAction::Down) {
    // Leaving the point-count field applies it before the press does anything else.
    moveFocus("Button4");
    preview_.discardBuilt();
    if (button == MouseButton::Left)
      dragging_ = true;
    else
      curve_.fillFromPointer(x, y);
  } else if (action == MouseAction::Up) {
    dragging_ = false;
  } else if (dragging_) {
    curve_.drawAtPointer(x, y);
  }
}

void MainForm::curveGroupMouse(MouseAction action) {
  if (action == MouseAction::Down) dragging_ = true;
  if (action == MouseAction::Up) dragging_ = false;
}

// ---------------------------------------------------------------- the preview cycle

void MainForm::testEdit(BuiltResult result, const PreviewCycle::Build& build) {
  reportPreviewOutcome(platform_, preview_.test(result, build), preview_);
}

void MainForm::applyEdit(BuiltResult result, const PreviewCycle::Build& build, bool withFormat) {
  const PreviewOutcome outcome = preview_.apply(result, build, withFormat);
  const bool applied = outcome == PreviewOutcome::Done || outcome == PreviewOutcome::UndoTooLarge ||
                       outcome == PreviewOutcome::UndoNoMemory;
  if (applied) redrawOverview();
  reportPreviewOutcome(platform_, outcome, preview_);
}

void MainForm::playCurrent() {
  testEdit(BuiltResult::PlayCopy, [this] { return copyOfSound(preview_.current()); });
}

void MainForm::testLength() {
  testEdit(BuiltResult::Length, [this] { return length_.build(preview_.current()); });
}

void MainForm::applyLength() {
  applyEdit(
      BuiltResult::Length, [this] { return length_.build(preview_.current()); }, false);
}

void MainForm::testConversion() {
  testEdit(BuiltResult::Conversion, [this] { return conversion_.build(preview_.current()); });
}

// The conversion commits with its format.
void MainForm::applyConversion() {
  applyEdit(
      BuiltResult::Conversion, [this] { return conversion_.build(preview_.current()); }, true);
}

void MainForm::testCurveEdit() {
  testEdit(BuiltResult::CurveEdit, [this] { return buildCurveEdit(); });
}

void MainForm::applyCurveEdit() {
  applyEdit(
      BuiltResult::CurveEdit, [this] { return buildCurveEdit(); }, false);
}

SoundSlot MainForm::buildCurveEdit() {
  markers_.updateSelection(preview_.current().sampleCount);
  const SampleRange selection = markers_.selection();
  const CurveEditInputs inputs{curve_.curve(), curve_.period(), selection.first, selection.last};
  return modes_.build(preview_.current(), inputs);
}

void MainForm::chooseLanguage(Language wanted) {
  if (wanted == chosenLanguage_) return;
  chosenLanguage_ = wanted;
  platform_.rememberLanguage(wanted);
  // In both languages: whoever chose the other one may not read this one.
  platform_.showMessage({"Marivel",
                         "表示の言語は、次に起動したときから変わります。\r"
                         "The language changes when Marivel starts next.",
                         {MessageAnswer::Ok},
                         MessageIcon::Information});
}

void MainForm::undo() {
  showHistoryStep(preview_.undo(), MARIVEL_TEXT("メモリが足りないため、元に戻せませんでした。"));
}

void MainForm::redo() {
  showHistoryStep(preview_.redo(), MARIVEL_TEXT("メモリが足りないため、やり直せませんでした。"));
}

void MainForm::showHistoryStep(PreviewOutcome outcome, std::string_view outOfMemory) {
  if (outcome == PreviewOutcome::Done) redrawOverview();
  if (outcome == PreviewOutcome::OutOfMemory) showFailure(platform_, uiString(outOfMemory));
}

}  // namespace marivel
