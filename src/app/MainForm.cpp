// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/MainForm.h"

#include <cstddef>

#include "app/Messages.h"
#include "operations/CurveEdits.h"
#include "operations/Normalize.h"
#include "operations/RangeEdits.h"
#include "wavefile/WaveReader.h"
#include "wavefile/WaveWriter.h"

namespace marivel {

// Joins the window's parts to one preview cycle, which holds the current sound, the built one and
// the undo history. Edits take two ways: testEdit builds a sound and plays it, applyEdit builds
// it, makes it current and redraws; callers differ in the build function, the kind of result and
// the undo name. A press in the edit window and a marker drag discard what was built. The pointer
// handlers share dragging_, which changeSettled passes on before a change is played. start comes
// first, as it makes the overview's bitmap and the first sound.
MainForm::MainForm(Platform& platform, std::vector<std::string> arguments)
    : platform_(platform),
      arguments_(std::move(arguments)),
      recent_(platform.settings()),
      pointCountField_(controls_["SpinEdit1"]),
      editWindow_(controls_["Image2"]),
      curveTestButton_(controls_["Button4"]),
      overviewImage_(controls_["Image1"]),
      preview_(platform, platform.roomToKeepFree()),
      overview_(controls_),
      markers_(controls_),
      curve_(controls_, platform, preview_, markers_, overview_),
      view_(preview_, overview_, curve_),
      documents_(platform, preview_, recent_, view_),
      modes_(controls_, preview_, documents_),
      length_(controls_, preview_),
      conversion_(controls_, preview_),
      help_(platform, controls_),
      importExport_(documents_, preview_, platform),
      detail_(preview_, markers_, cursor_),
      playOnChange_(platform.settings()),
      choices_(platform.settings()),
      lastTone_(keptTone(platform.settings())),
      playOnGenerate_(platform.settings().flag("playOnGenerate").value_or(true)),
      statusBarShown_(platform.settings().flag("statusBar").value_or(true)),
      chosenLanguage_(language()) {
  // Every change that tells the next sound (an Apply, an opened file) is followed at once by
  // the view's redraw.
  preview_.onCurrentChanging([this](const SoundSlot* next) {
    overview_.soundChanging(next);
    detail_.soundChanging();
  });
}

// ---------------------------------------------------------------- start and close

void MainForm::start() {
  overview_.createBitmap();
  documents_.start();
  preview_.freeCurrent();
  curve_.start();
  resetToNewSound();
  // Only the first argument is opened, and only after the new sound stands, so there is a whole
  // document whether or not the opening succeeds.
  if (!arguments_.empty()) documents_.openAtStart(arguments_.front());
}

void MainForm::close() {
  preview_.freeCurrent();
  preview_.discardBuilt();
  // The overview bitmap is freed with the form, which the window may still paint from.
}

// The order matters: the parts go back to their first settings, then the length's Apply makes the
// sound, and only then can the selection, the history and the saved mark be set, since they depend
// on that sound.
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
  // The first sound is the length's Apply to the empty one; the overview does not show the
  // markers, so it is drawn once, by the Apply or else here.
  const bool drawn = applyLength();
  // Needs the sample count of the sound just made, so it cannot move above the Apply.
  markers_.selectAll(preview_.current().sampleCount());
  if (!drawn) view_.redraw();
  curve_.redraw();
  // The Apply above went through the preview cycle like a user's own. Clearing the history keeps
  // undo from leading back to the empty sound, and the saved mark comes last so that a fresh
  // document does not count as changed.
  preview_.clearHistory();
  preview_.setSaved(true);
}

// ---------------------------------------------------------------- focus

void MainForm::typePointCount(const std::string& text) {
  moveFocus(pointCountField_.name);
  // Text set from here does not pass through the field's own typing, so its length limit is
  // applied by hand; it counts bytes.
  pointCountField_.text = text.substr(0, std::size_t(pointCountField_.maxLength));
}

void MainForm::focusChanged(std::string_view id) {
  if (focused_ == id) return;
  // Read before focused_ is overwritten. The count itself is applied at the end, when the new
  // focus is already recorded.
  const bool leavingPointCount = focused_ == pointCountField_.name;
  focused_ = std::string(id);
  curve_.showCursor(focused_ == editWindow_.name);
  if (leavingPointCount) curve_.applyPointCount();
}

void MainForm::moveFocus(const std::string& id) {
  if (focused_ == id) return;
  platform_.setFocus(id);
  // If setFocus has already led to focusChanged with this id, the call returns at once, so the
  // point count is not applied twice.
  focusChanged(id);
}

// ---------------------------------------------------------------- pointer

void MainForm::overviewMouse(MouseAction action, int x, int y, MouseButton button) {
  if (!markers_.reachesImage(action, x, y)) return;
  if (action == MouseAction::Down) {
    // A press alone moves no marker; it only arms the drag, and the moves that follow do the work.
    // Only the left button arms it, but the release of any button ends it.
    if (button == MouseButton::Left) dragging_ = true;
  } else if (action == MouseAction::Up) {
    dragging_ = false;
  } else if (dragging_) {
    moveMarkerTo(x);
  }
}

void MainForm::moveMarkerTo(int x) {
  markers_.dragTo(x);
  // What was built belongs to the old selection and must not be played or applied for the new one.
  preview_.discardBuilt();
  curve_.redraw();
}

void MainForm::editWindowMouse(MouseAction action, int x, int y, MouseButton button) {
  // Noted for each action, pressed or not, because the status bar shows the point under a pointer
  // that merely passes over.
  pointUnderPointer_ = pointUnderPointer(curve_.curve(), x, y).point;
  if (action == MouseAction::Down) {
    // Leaving the point-count field applies it before the press does anything else.
    moveFocus(curveTestButton_.name);
    // Both kinds of press change the curve, the left one through the moves that follow and any
    // other at once, so the built edit is dropped here for both.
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

// Changes nothing itself: it only keeps dragging_ true while a button is held in the group, for
// changeSettled to see.
void MainForm::curveGroupMouse(MouseAction action) {
  if (action == MouseAction::Down) dragging_ = true;
  if (action == MouseAction::Up) dragging_ = false;
}

// ---------------------------------------------------------------- the preview cycle

void MainForm::testEdit(BuiltResult result, const PreviewCycle::Build& build) {
  const PreviewOutcome outcome = preview_.test(result, build);
  // Only PlayCopy plays the current sound unchanged, so only then can the cursor's place be
  // matched to the sound on screen. Other results may differ from it in length or rate.
  if (result == BuiltResult::PlayCopy)
    cursor_.startedCurrent(preview_.current());
  else
    cursor_.startedOther();
  followPlayback();
  reportPreviewOutcome(platform_, outcome, preview_);
}

bool MainForm::applyEdit(BuiltResult result, const PreviewCycle::Build& build, bool withFormat,
                         std::string undoName) {
  // Taken before the Apply, which may drop old undo steps to make room; the comparison below finds
  // out whether it did.
  const std::uint64_t dropped = preview_.stepsDroppedForMemory();
  const PreviewOutcome outcome = preview_.apply(result, build, withFormat, std::move(undoName));
  // The two Undo outcomes count as applied: the sound has changed and only its undo step could not
  // be kept. The view must be redrawn for them too, and the report below still tells the user.
  const bool applied = outcome == PreviewOutcome::Done || outcome == PreviewOutcome::UndoTooLarge ||
                       outcome == PreviewOutcome::UndoNoMemory;
  if (applied) view_.redraw();
  // Once a run: when memory is short, every Apply may drop steps.
  if (preview_.stepsDroppedForMemory() != dropped && !toldStepsDropped_) {
    toldStepsDropped_ = true;
    platform_.showNotice(
        {"Marivel",
         uiString("メモリが足りないため、古い「元に戻す」の手順を捨てて場所を空けました。"),
         {MessageAnswer::Ok},
         MessageIcon::Information});
  }
  reportPreviewOutcome(platform_, outcome, preview_);
  return applied;
}

void MainForm::playCurrent() {
  // Plain playback is a test whose build copies the current sound, so it shares the cursor
  // handling and the failure reports of the edits.
  testEdit(BuiltResult::PlayCopy, [this] { return copyOfSound(preview_.current()); });
}

void MainForm::testLength() {
  testEdit(BuiltResult::Length, [this] { return length_.build(preview_.current()); });
}

bool MainForm::applyLength() {
  // false leaves the format alone, as the length changes only the number of samples. The result
  // tells resetToNewSound whether the view has been drawn.
  return applyEdit(
      BuiltResult::Length, [this] { return length_.build(preview_.current()); }, false,
      MARIVEL_TEXT("長さの適用"));
}

void MainForm::testConversion() {
  testEdit(BuiltResult::Conversion, [this] { return conversion_.build(preview_.current()); });
}

// The conversion commits with its format.
void MainForm::applyConversion() {
  applyEdit(
      BuiltResult::Conversion, [this] { return conversion_.build(preview_.current()); }, true,
      MARIVEL_TEXT("形式変換の適用"));
}

void MainForm::testCurveEdit() {
  testEdit(BuiltResult::CurveEdit, [this] { return buildCurveEdit(); });
}

void MainForm::applyCurveEdit() {
  applyEdit(
      BuiltResult::CurveEdit, [this] { return buildCurveEdit(); }, false, modes_.undoName());
}

SoundSlot MainForm::buildCurveEdit() {
  // Read when the preview cycle asks for the build, so the edit covers the markers where they
  // stand at that moment.
  const SampleRange selection = currentSelection();
  const CurveEditInputs inputs{curve_.curve(), curve_.period(), selection.first, selection.last,
                               curve_.once()};
  return modes_.build(preview_.current(), inputs);
}

// The common way of the edits that need only the selection. The build function holds edit by
// reference, so it is good only while this call runs and must not be kept by the preview cycle.
void MainForm::applyRangeEdit(std::string undoName, const RangeEdit& edit) {
  applyEdit(
      BuiltResult::RangeEdit,
      [&] {
        const SampleRange selection = currentSelection();
        return edit(preview_.current(), selection.first, selection.last);
      },
      false, std::move(undoName));
}

void MainForm::insertSilence(int milliseconds) {
  // Only the start of the selection counts here; its end is passed in but not used.
  applyRangeEdit(MARIVEL_TEXT("無音挿入の適用"),
                 [milliseconds](const SoundSlot& current, std::int32_t selStart, std::int32_t) {
                   return insertSilenceEdit(current, selStart, milliseconds);
                 });
}

void MainForm::copySelection() {
  const SoundSlot& sound = preview_.current();
  const SampleRange selection = currentSelection();
  const std::size_t align = sound.format().nBlockAlign;
  // The selection counts samples from 1 and includes its last one. An empty sound or a selection
  // outside the sound copies nothing and leaves the clipboard as it is.
  if (selection.first < 1 || selection.last > sound.sampleCount() ||
      selection.first > selection.last)
    return;
  // With 2 bytes a sample and samples 3 to 5 selected, the copy starts at byte (3 - 1) * 2 = 4 and
  // is (5 - 3 + 1) * 2 = 6 bytes long.
  platform_.putWaveOnClipboard(
      encodeWave(sound.format(), sound.data() + std::size_t(selection.first - 1) * align,
                 std::uint32_t(std::size_t(selection.last - selection.first + 1) * align)));
}

void MainForm::cutSelection() {
  // Must come first: after the delete the current sound no longer has these samples.
  copySelection();
  applyRangeEdit(MARIVEL_TEXT("切り取りの適用"), deleteEdit);
}

void MainForm::paste() {
  const std::optional<std::vector<std::uint8_t>> wave = platform_.waveOnClipboard();
  WaveReadResult read = wave ? readWave(wave->data(), wave->size()) : WaveReadResult{};
  // false tells that the clipboard gave no readable wave, true further down that the wave was read
  // but pasteEdit refused it.
  if (read.status != WaveReadStatus::Loaded) return reportPasteFailure(platform_, false);
  const SoundSlot pasted(read.format, std::move(read.bytes));
  const SampleRange selection = currentSelection();
  // Built before the Apply rather than inside it, so that a refusal gets its own message and
  // neither the current sound nor the history is touched.
  std::optional<SoundSlot> result =
      pasteEdit(preview_.current(), selection.first, selection.last, pasted);
  if (!result) return reportPasteFailure(platform_, true);
  // The finished sound is only handed over, and the arguments are ignored because pasteEdit has
  // already used the selection. It is moved out, so this function can give it just once.
  applyRangeEdit(
      MARIVEL_TEXT("貼り付けの適用"),
      [&result](const SoundSlot&, std::int32_t, std::int32_t) { return std::move(*result); });
}

void MainForm::fade(bool in) {
  const FadeShape shape = choices_.fadeShape();
  applyRangeEdit(in ? MARIVEL_TEXT("フェードインの適用") : MARIVEL_TEXT("フェードアウトの適用"),
                 [in, shape](const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
                   return in ? fadeInEdit(current, selStart, selEnd, shape)
                             : fadeOutEdit(current, selStart, selEnd, shape);
                 });
}

void MainForm::normalize() {
  // A level of -10 stands for 1.0 dB below full scale.
  const int tenths = choices_.normalizeLevel();
  applyRangeEdit(MARIVEL_TEXT("正規化の適用"),
                 [tenths](const SoundSlot& current, std::int32_t selStart, std::int32_t selEnd) {
                   return normalizeEdit(current, selStart, selEnd, tenths);
                 });
}

SampleRange MainForm::currentSelection() {
  // The stored selection may be older than the last marker drag or change of length, so it is
  // brought up to date first. Edits should ask here instead of reading markers_.selection()
  // directly.
  markers_.updateSelection(preview_.current().sampleCount());
  return markers_.selection();
}

void MainForm::stopPlayback() {
  platform_.stop();
  // Follows at once, so that the cursor takes note of the stop without waiting for the next
  // regular call.
  followPlayback();
}

bool MainForm::followPlayback() {
  return cursor_.follow(platform_.playbackPosition(), preview_.current(), overviewImage_.width);
}

void MainForm::changeSettled() {
  // settle is told whether a drag still runs and names the group whose test is to be played; None
  // plays nothing.
  switch (playOnChange_.settle(dragging_)) {
    case TestGroup::Length:
      return testLength();
    case TestGroup::CurveEdit:
      return testCurveEdit();
    case TestGroup::Conversion:
      return testConversion();
    case TestGroup::None:
      return;
  }
}

void MainForm::toggleStatusBar() {
  statusBarShown_ = !statusBarShown_;
  platform_.settings().setFlag("statusBar", statusBarShown_);
}

StatusTexts MainForm::statusTexts() const {
  const SoundSlot& current = preview_.current();
  const EditHistory& history = preview_.history();
  StatusTexts texts;
  // Where the markers stand now, also in the middle of a drag.
  texts.selection = selectionReadout(markers_.markedSamples(current.sampleCount()),
                                     current.format().nSamplesPerSec);
  // An edit that runs once has no repeating period, so the length of the marked range is shown in
  // its place.
  texts.period = curve_.once() ? onceReadout(markers_.markedSamples(current.sampleCount()),
                                             current.format().nSamplesPerSec)
                               : periodReadout(curve_.period());
  // A point that a smaller point count has taken away is under the pointer no more.
  const EditCurve& curve = curve_.curve();
  if (pointUnderPointer_ && *pointUnderPointer_ < curve.PointCount)
    texts.pointer = curve_.pointText(*pointUnderPointer_);
  texts.playing = playingReadout(cursor_.seconds());
  texts.clipped = clippedReadout(preview_.clippedSamples());
  texts.history = historyReadout(history.undoName(), history.redoName());
  if (generation_) {
    // The table holds the Japanese name, so it is translated here, when shown, and not when the
    // sound is generated.
    const std::string name = uiString(categoryNames(generation_->params.category).name);
    const std::string seed = std::to_string(generation_->seed);
    texts.generated = generation_->variation ? uiFormat("%1の変化 シード %2", {name, seed})
                                             : uiFormat("%1 シード %2", {name, seed});
  }
  return texts;
}

void MainForm::chooseLanguage(Language wanted) {
  // Compared with the last choice, not with the language on screen: someone who picks the other
  // language and then goes back in the same run has the second choice remembered too.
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
  // The text is passed on in Japanese and translated only if it has to be shown.
  showHistoryStep(preview_.undo(), MARIVEL_TEXT("メモリが足りないため、元に戻せませんでした。"));
}

void MainForm::redo() {
  showHistoryStep(preview_.redo(), MARIVEL_TEXT("メモリが足りないため、やり直せませんでした。"));
}

// Outcomes other than these two change nothing on screen and give no message.
void MainForm::showHistoryStep(PreviewOutcome outcome, std::string_view outOfMemory) {
  if (outcome == PreviewOutcome::Done) view_.redraw();
  if (outcome == PreviewOutcome::OutOfMemory) showFailure(platform_, uiString(outOfMemory));
}

}  // namespace marivel
