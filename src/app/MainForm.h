// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Accessibility.h"
#include "app/Controls.h"
#include "app/CurveEditor.h"
#include "app/DetailView.h"
#include "app/DocumentCommands.h"
#include "app/EditChoices.h"
#include "app/EditModes.h"
#include "app/Generate.h"
#include "app/HelpCommands.h"
#include "app/ImportExport.h"
#include "app/OverviewPane.h"
#include "app/Platform.h"
#include "app/PlayCursor.h"
#include "app/PlayOnChange.h"
#include "app/RecentFiles.h"
#include "app/SelectionMarkers.h"
#include "app/SoundChoices.h"
#include "app/SoundView.h"
#include "app/StatusReadout.h"
#include "document/PreviewCycle.h"
#include "operations/Tone.h"
#include "text/UiText.h"

namespace marivel {

// The main window's logic, free of any toolkit. The Qt window and marivel-batch show its
// state and forward the user's actions to it by control id; each concern lives in a part
// of its own, and this form owns the parts and routes the events to them.
class MainForm {
 public:
  MainForm(Platform& platform, std::vector<std::string> arguments);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // Start-up: a new sound, then the file named on the command line. Call once, first.
  void start();
  // Where nothing shows the overview unless asked: from now on it is drawn when read.
  void drawOverviewOnlyWhenRead() { overview_.drawOnlyWhenRead(); }
  // The window closes (after mayClose()).
  void close();

  // ---- User actions by control id; false when the id names no such control. ----
  bool click(std::string_view id);
  bool menu(std::string_view id);
  bool menuEnabled(std::string_view id) const;
  // What a menu item shows now: its caption (undo and redo name their Apply), whether it
  // is checked (none: it has no check mark) and whether it is there at all.
  std::string menuCaption(std::string_view id) const;
  std::optional<bool> menuChecked(std::string_view id) const;
  bool menuVisible(std::string_view id) const;
  // The user moves a scroll bar; the position is limited to its range and the change
  // handler runs when it changed.
  bool scroll(std::string_view id, int position);
  // The user lets go of the dragged thumb of ScrollBar1.
  bool release(std::string_view id);
  // One press of an arrow of an up-down (up: the arrow that increases the position).
  bool upDown(std::string_view id, bool up);
  bool mouse(std::string_view id, MouseAction action, int x, int y, MouseButton button);
  // A key of the edit window's point cursor; the focus moves to the edit window first.
  // False when id is no control with such keys.
  bool key(std::string_view id, CursorKey key);
  // A key of the overview's markers (Image1); the focus moves to the overview first.
  bool key(std::string_view id, MarkerKey key);
  // A mouse event at column x of the detail view's picture: a left press and a drag move
  // the nearer marker to the overview's column for the sample under the pointer.
  void detailViewMouse(MouseAction action, int x, int y, MouseButton button);
  // Assistive technology sets the value of the edit window's selected point.
  void setSelectedPointValue(int value) { curve_.setCursorValue(value); }
  // The focus enters SpinEdit1 and its text becomes text.
  void typePointCount(const std::string& text);
  // The keyboard focus is now on control id (empty: none of ours). Leaving SpinEdit1
  // applies its point count.
  void focusChanged(std::string_view id);
  void filesDropped(const std::vector<std::string>& paths) { documents_.filesDropped(paths); }
  bool mayClose() { return documents_.mayClose(); }
  void playCurrent();
  // Esc: whatever plays stops at once.
  void stopPlayback();
  // The pointer left control id.
  void pointerLeft(std::string_view id);
  // Asks the platform how far playback has gone; true when what is shown changed.
  bool followPlayback();
  // The inputs have rested since the last change: play on change runs its Test.
  void changeSettled();
  // The curve file verbs of scripts: as the curve menu's save and load after their dialog.
  bool saveCurveTo(const std::string& path) { return curve_.saveCurveTo(path); }
  void loadCurveFrom(const std::string& path);
  // The verbs of scripts that set the curve's points and the period bar's decade and position
  // (CurveEditor::setCurve, setPeriod), as a change of the curve's inputs; false for a
  // scale that is no power of ten of the decades or a position out of the bar's range.
  void setCurve(const EditCurve& curve);
  bool setPeriod(std::int32_t scale, int position);
  // An edit of the selection that a menu command makes (reverse, fade, ...): built from the
  // current sound and the selected samples selStart..selEnd (1-based, inclusive), as
  // deleteEdit is, and applied as an Apply is, as one step of the history named undoName.
  // It has no Test; what a Test built is gone.
  using RangeEdit = std::function<SoundSlot(const SoundSlot& current, std::int32_t selStart,
                                            std::int32_t selEnd)>;
  void applyRangeEdit(std::string undoName, const RangeEdit& edit);
  // milliseconds of silence put before the selection, as one range edit.
  void insertSilence(int milliseconds);
  // The selected samples onto the clipboard as a WAV file; the cut takes them out after.
  void copySelection();
  void cutSelection();
  // The clipboard's WAV audio put at the selection (pasteEdit), or a message why not.
  void paste();
  // Normalise: the selection's peak to the kept level (tenths of a dB below full scale,
  // NormalizeTenthsLowest..0), as one such edit. A level out of range is refused.
  int normalizeLevel() const { return choices_.normalizeLevel(); }
  bool setNormalizeLevel(int tenths) { return choices_.setNormalizeLevel(tenths); }
  void normalize();
  // The fade in (or out) of the kept shape, as one such edit; the shape is kept for the
  // next run.
  FadeShape fadeShape() const { return choices_.fadeShape(); }
  void setFadeShape(FadeShape shape) { choices_.setFadeShape(shape); }
  void fade(bool in);
  // 音を作る: the tone dialog offers the last tone made, and the tone typed is made; a tone
  // out of its bounds is told and offered again.
  void askForTone();
  // The tone replaces the current sound, with its format and length, as one Apply named
  // 音の作成, and is kept for the next time. Refused with a message when a value is out of
  // its bounds (checkTone): false then, and nothing changed.
  bool createTone(const ToneRequest& request);
  const ToneRequest& lastTone() const { return lastTone_; }

  // ---- Generation (MainFormGenerate.cpp) ----
  // A new sound of category drawn from seed (a fresh seed when none), in the format the
  // conversion shows, as one Apply named after it; the editor is left with its last edit.
  void generate(SoundCategory category, std::optional<std::uint32_t> seed = std::nullopt);
  // A small variation of the last generation's settings, drawn from seed; nothing before a
  // generation.
  void mutate(std::optional<std::uint32_t> seed = std::nullopt);
  // The last generation's category again with a fresh seed.
  void generateAgain();
  const std::optional<LastGeneration>& lastGeneration() const { return generation_; }
  // The save dialog, then the steps of the last generation written there as a script.
  void saveGenerationSteps();
  bool saveGenerationStepsTo(const std::string& path);
  bool playsOnGenerate() const { return playOnGenerate_; }
  void togglePlayOnGenerate();
  // The noise mode's generator starts again at the state of seed.
  void restartNoise(std::uint32_t seed) { modes_.restartNoise(seed); }

  // ---- State shown by the window ----
  const ControlTable& controls() const { return controls_; }
  const std::string& focusedControl() const { return focused_; }
  bool dragging() const { return dragging_; }
  const PreviewCycle& preview() const { return preview_; }
  const SoundDocument& document() const { return preview_.document(); }
  const DocumentCommands& documents() const { return documents_; }
  const OverviewPane& overview() const { return overview_; }
  const SelectionMarkers& markers() const { return markers_; }
  const CurveEditor& curveEditor() const { return curve_; }
  const EditModes& editModes() const { return modes_; }
  // What assistive technology reads as the values of the edit window and the overview.
  AccessibleValue editWindowValue() const { return marivel::editWindowValue(curve_); }
  AccessibleValue overviewValue() const;
  HelpCommands& help() { return help_; }
  const HelpCommands& help() const { return help_; }
  const PlayCursor& playCursor() const { return cursor_; }
  DetailView& detail() { return detail_; }
  const DetailView& detail() const { return detail_; }
  const PlayOnChange& playOnChange() const { return playOnChange_; }
  const RecentFiles& recentFiles() const { return recent_; }
  bool statusBarShown() const { return statusBarShown_; }
  StatusTexts statusTexts() const;
  ImportExport& importExport() { return importExport_; }
  const ImportExport& importExport() const { return importExport_; }

 private:
  struct Handler;
  static const Handler handlers[];
  static const Handler* handlerFor(std::string_view id);
  // Runs an event's handler; a change it made to a group's inputs goes to play on change.
  template <class Run>
  void runHandler(TestGroup group, Run&& run);
  // The menu's rows (MainMenu.cpp) reach the parts as the handlers do.
  friend struct MenuCommands;

  void resetToNewSound();
  void moveFocus(const std::string& id);
  void overviewMouse(MouseAction action, int x, int y, MouseButton button);
  // A drag over the overview to column x: the nearer marker goes there.
  void moveMarkerTo(int x);
  void editWindowMouse(MouseAction action, int x, int y, MouseButton button);
  void curveGroupMouse(MouseAction action);
  void testEdit(BuiltResult result, const PreviewCycle::Build& build);
  // True when the sound built became the current one, whose overview is then drawn.
  bool applyEdit(BuiltResult result, const PreviewCycle::Build& build, bool withFormat,
                 std::string undoName);
  void testLength();
  bool applyLength();
  void testConversion();
  void applyConversion();
  void testCurveEdit();
  void applyCurveEdit();
  SoundSlot buildCurveEdit();
  // The samples the markers select, worked out for the current sound.
  SampleRange currentSelection();
  void applyGeneration(LastGeneration generation, std::string_view undoName);
  void undo();
  void redo();
  void toggleStatusBar();
  // outOfMemory: the Japanese message for a step the memory did not allow.
  void showHistoryStep(PreviewOutcome outcome, std::string_view outOfMemory);
  // The tone kept in the settings, or the default one for none or a bad one.
  static ToneRequest keptTone(const Settings& settings);
  // The language for the next start, remembered by the platform.
  void chooseLanguage(Language wanted);

  Platform& platform_;
  std::vector<std::string> arguments_;
  RecentFiles recent_;
  ControlTable controls_;
  // The controls the form itself works on, bound when it is made.
  Control& pointCountField_;
  const Control& editWindow_;
  const Control& curveTestButton_;
  const Control& overviewImage_;
  PreviewCycle preview_;
  OverviewPane overview_;
  SelectionMarkers markers_;
  CurveEditor curve_;
  SoundView view_;
  DocumentCommands documents_;
  EditModes modes_;
  LengthChoice length_;
  ConversionChoice conversion_;
  HelpCommands help_;
  ImportExport importExport_;
  PlayCursor cursor_;
  DetailView detail_;
  PlayOnChange playOnChange_;
  EditChoices choices_;
  ToneRequest lastTone_;
  std::optional<LastGeneration> generation_;
  bool playOnGenerate_;
  bool statusBarShown_;
  std::optional<int> pointUnderPointer_;  // in the edit window
  std::string focused_;
  // One pointer drag at a time: over the overview, the edit window or its group box.
  bool dragging_ = false;
  // The user knows that Applies drop undo steps when memory is short.
  bool toldStepsDropped_ = false;
  Language chosenLanguage_;
};

}  // namespace marivel
