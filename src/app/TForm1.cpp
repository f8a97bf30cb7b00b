// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/TForm1.h"

#include <algorithm>
#include <new>

#include "app/EditHistory.h"
#include "app/FileMessages.h"
#include "app/ImportExport.h"
#include "app/Menu.h"
#include "operations/NoiseGenerator.h"
#include "overview/TBitmapSection.h"
#include "wavefile/FileReplace.h"
#include "wavefile/ProgramDir.h"
#include "wavefile/ScratchFile.h"
#include "wavefile/WaveWriter.h"

namespace marivel {

// Runs the main window: user actions arrive by control name, update the control table as a toolkit
// would, and go on to the matching handler. Test and Apply share one cycle, in which a build fills
// WorkSound and the scratch file, scratchState tells which operation they belong to, and Dmem()
// discards them once an input changes. Apply commits WorkSound, hands the replaced sound to the
// history and redraws. FormCreate must run before other calls, since it makes the bitmap, the
// scratch file and the first document.
TForm1::TForm1(Platform& platform, std::vector<std::string> arguments)
    : platform_(platform),
      arguments_(std::move(arguments)),
      doc_([this] { platform_.stop(); }),
      noise_(std::make_unique<NoiseGenerator>()),
      history_(std::make_unique<EditHistory>()),
      importExport_(std::make_unique<ImportExport>(*this, platform_)),
      SpeedButton1(controls["SpeedButton1"]),
      SpeedButton2(controls["SpeedButton2"]),
      SpeedButton3(controls["SpeedButton3"]),
      Panel1(controls["Panel1"]),
      Label5(controls["Label5"]),
      Label7(controls["Label7"]),
      Label12(controls["Label12"]),
      Label6(controls["Label6"]),
      Button3(controls["Button3"]),
      Panel2(controls["Panel2"]),
      Image1(controls["Image1"]),
      Bevel1(controls["Bevel1"]),
      Bevel2(controls["Bevel2"]),
      GroupBox1(controls["GroupBox1"]),
      Image2(controls["Image2"]),
      Label1(controls["Label1"]),
      Label2(controls["Label2"]),
      Label3(controls["Label3"]),
      Label4(controls["Label4"]),
      Label10(controls["Label10"]),
      Label14(controls["Label14"]),
      Button4(controls["Button4"]),
      Button5(controls["Button5"]),
      Button6(controls["Button6"]),
      H1(controls["H1"]),
      H2(controls["H2"]),
      SB1(controls["SB1"]),
      Button8(controls["Button8"]),
      SBHensyu(controls["SBHensyu"]),
      H4(controls["H4"]),
      H5(controls["H5"]),
      H6(controls["H6"]),
      UpDown1(controls["UpDown1"]),
      UpDown2(controls["UpDown2"]),
      UpDown3(controls["UpDown3"]),
      Panel3(controls["Panel3"]),
      H3(controls["H3"]),
      SpinEdit1(controls["SpinEdit1"]),
      GroupBox3(controls["GroupBox3"]),
      s1(controls["s1"]),
      s2(controls["s2"]),
      s4(controls["s4"]),
      bit(controls["bit"]),
      Button1(controls["Button1"]),
      Button2(controls["Button2"]),
      GroupBox2(controls["GroupBox2"]),
      Label9(controls["Label9"]),
      Button7(controls["Button7"]),
      SBlong(controls["SBlong"]),
      Button9(controls["Button9"]),
      ScrollBar1(controls["ScrollBar1"]) {}

TForm1::~TForm1() = default;

// The static empty string gives the reference something to refer to until FormCreate has made the
// scratch file.
const std::string& TForm1::ScratchPath() const {
  static const std::string none;
  return scratch_ ? scratch_->path() : none;
}

// ---------------------------------------------------------------- start and close

void TForm1::FormCreate() {
  OverviewBitmap = std::make_unique<TBitmapSection>();
  // Entries 16 to 31 climb from 128 to 248 in steps of 8 in the first two components.
  for (int i = 0; i < 16; ++i) {
    const auto level = std::uint8_t(128 + 8 * i);
    OverviewBitmap->SetPaletteEntry(std::uint8_t(16 + i), level, level, 0);
  }
  // Entries 32 to 47 keep the first two components at 255 while the third climbs from 0 to 240.
  for (int i = 0; i < 16; ++i) {
    OverviewBitmap->SetPaletteEntry(std::uint8_t(32 + i), 255, 255, std::uint8_t(16 * i));
  }
  // Needed before the scratch file, which is made in this directory, and before NewFile(), which
  // builds the document's path from it.
  programDir_ = programDirectory();
  scratch_ = std::make_unique<ScratchFile>(programDir_);
  OverviewBitmap->SetWidth(Image1.width);
  OverviewBitmap->SetHeight(Image1.height);
  doc_.CurrentSound.bytes.reset();
  SineFirstUse = true;
  OverlayOn = false;
  // Comes before the command-line file, so a run without an argument, or with one hFileOpen turns
  // down, starts on a new document.
  NewFile();
  if (!arguments_.empty() && hFileOpen(arguments_.front())) openAfterReading(arguments_.front());
}

void TForm1::FormClose() {
  doc_.CurrentSound.bytes.reset();
  Dmem();
  // The overview bitmap is freed with the form, which the window may still paint from.
}

// ---------------------------------------------------------------- dispatch

bool TForm1::click(std::string_view name) {
  Control* control = controls.find(name);
  if (control == nullptr) return false;
  // Buttons, radio buttons and check boxes take the focus when clicked.
  const bool takesFocus = control->kind == ControlKind::Button ||
                          control->kind == ControlKind::RadioButton ||
                          control->kind == ControlKind::CheckBox;
  // The focus moves before the click acts, so leaving SpinEdit1 runs its exit handling ahead of
  // the button's handler.
  if (takesFocus) moveFocus(control->name);

  if (control->kind == ControlKind::RadioButton) {
    // A click on the checked radio button changes nothing and raises no click.
    if (control->checked) return true;
    // Controls with the same parent form one group; all of its radio buttons are cleared before
    // the clicked one is set.
    for (Control& sibling : controls.all()) {
      if (sibling.kind == ControlKind::RadioButton && sibling.parent == control->parent)
        sibling.checked = false;
    }
    control->checked = true;
  } else if (control->kind == ControlKind::CheckBox) {
    control->checked = !control->checked;
  } else if (control == &SpeedButton1) {
    SpeedButton1.down = !SpeedButton1.down;
  }

  // Check marks and the button state are already updated here, so the handlers see the new values.
  // A control without a branch below yields false even though it exists.
  if (name == "Button1")
    Button1Click();
  else if (name == "Button2")
    Button2Click();
  else if (name == "Button3")
    Button3Click();
  else if (name == "Button4")
    Button4Click();
  else if (name == "Button5")
    Button5Click();
  else if (name == "Button6")
    Button6Click();
  else if (name == "Button7")
    Button7Click();
  else if (name == "Button8")
    Button8Click();
  else if (name == "Button9")
    Button9Click();
  else if (name == "SpeedButton1")
    SpeedButton1Click();
  else if (name == "SpeedButton2")
    SpeedButton2Click();
  else if (name == "SpeedButton3")
    SpeedButton3Click();
  else if (name == "H1")
    H1Click();
  else if (name == "H2")
    H2Click();
  else if (name == "H3")
    H3Click();
  else if (name == "H4")
    H4Click();
  else if (name == "H5")
    H5Click();
  else if (name == "H6")
    H6Click();
  else if (name == "s1")
    s1Click();
  else if (name == "s2")
    s2Click();
  else if (name == "s4")
    s4Click();
  else if (name == "bit")
    bitClick();
  else if (name == "Panel3")
    Panel3Click();
  else
    return false;
  return true;
}

bool TForm1::menu(std::string_view name) {
  // A disabled item counts as handled, so false still means an unknown name. Such names pass this
  // test, because menuEnabled() refuses only Undo1 and Redo1.
  if (!menuEnabled(name)) return true;
  if (name == "New1")
    New1Click();
  else if (name == "Open1")
    Open1Click();
  else if (name == "K1")
    K1Click();
  else if (name == "SaveAs1")
    SaveAs1Click();
  else if (name == "Import1")
    importExport_->importChosenFile();
  else if (name == "Export1")
    importExport_->exportChosenFile();
  else if (name == "Exit1")
    Exit1Click();
  else if (name == "Undo1")
    Undo1Click();
  else if (name == "Redo1")
    Redo1Click();
  else if (name == "Contents1")
    Contents1Click();
  else if (name == "About1")
    About1Click();
  else
    return false;
  return true;
}

bool TForm1::menuEnabled(std::string_view name) const {
  if (name == "Undo1") return history_->canUndo();
  if (name == "Redo1") return history_->canRedo();
  return true;
}

bool TForm1::scroll(std::string_view name, int position) {
  Control* bar = controls.find(name);
  if (bar == nullptr || bar->kind != ControlKind::ScrollBar) return false;
  // Moved even if the position turns out not to change; leaving SpinEdit1 thus runs its exit
  // handling before the bar's change handler.
  moveFocus(bar->name);
  setScrollPosition(*bar, position);
  return true;
}

bool TForm1::release(std::string_view name) {
  if (name != "ScrollBar1") return false;
  ScrollBar1Scroll(4);
  return true;
}

bool TForm1::upDown(std::string_view name, bool up) {
  Control* control = controls.find(name);
  if (control == nullptr || control->kind != ControlKind::UpDown) return false;
  // Changing comes before the step; the step never wraps; the click follows a step.
  if (control == &UpDown1)
    UpDown1Changing();
  else if (control == &UpDown2)
    UpDown2Changing();
  else
    UpDown3Changing();
  const int stepped =
      std::clamp(control->position + (up ? control->increment : -control->increment), control->min,
                 control->max);
  // With position 10, increment 1 and max 10, an up press is clamped back to 10: nothing moved, so
  // no click follows.
  const bool moved = stepped != control->position;
  // Stored before the click handlers run, so they find the new position. UpDown3 has no click
  // handler.
  control->position = stepped;
  if (moved && control == &UpDown1) UpDown1Click(up);
  if (moved && control == &UpDown2) UpDown2Click(up);
  return true;
}

bool TForm1::mouse(std::string_view name, MouseAction action, int x, int y, MouseButton button) {
  if (name == "Image1") {
    overviewMouse(action, x, y, button);
  } else if (name == "Image2") {
    if (action == MouseAction::Down)
      Image2MouseDown(button, x, y);
    else if (action == MouseAction::Move)
      Image2MouseMove(x, y);
    else
      Image2MouseUp(button, x, y);
  } else if (name == "GroupBox1") {
    // Moves over GroupBox1 have no handler but still return true, as the name is known.
    if (action == MouseAction::Down)
      GroupBox1MouseDown(button, x, y);
    else if (action == MouseAction::Up)
      GroupBox1MouseUp(button, x, y);
  } else {
    return false;
  }
  return true;
}

void TForm1::typeSpinText(const std::string& text) {
  moveFocus("SpinEdit1");
  // Setting the text does not run the exit handling; that waits until the focus leaves SpinEdit1.
  SpinEdit1.text = text.substr(0, std::size_t(SpinEdit1.maxLength));
}

void TForm1::focusChanged(std::string_view name) {
  if (focused_ == name) return;
  // Noted before focused_ is overwritten. The exit handling then runs with focused_ already naming
  // the new control.
  const bool leavingSpin = focused_ == "SpinEdit1";
  focused_ = std::string(name);
  if (leavingSpin) SpinEdit1Exit();
}

void TForm1::moveFocus(const std::string& name) {
  if (focused_ == name) return;
  // Should the platform report this change back through focusChanged(), the call below finds the
  // name already stored and returns, so SpinEdit1's exit handling runs only once.
  platform_.setFocus(name);
  focusChanged(name);
}

void TForm1::setScrollPosition(Control& bar, int position) {
  position = std::clamp(position, bar.min, bar.max);
  // A position that is unchanged after clamping runs no handler, so a built sound is not discarded
  // for nothing.
  if (position == bar.position) return;
  // Must precede the handler, which reads the position from the control, as SBlongChange() does.
  bar.position = position;
  runChangeHandler(bar);
}

void TForm1::runChangeHandler(const Control& bar) {
  if (&bar == &SBlong)
    SBlongChange();
  else if (&bar == &SB1)
    SB1Change();
  else if (&bar == &SBHensyu)
    SBHensyuChange();
  else if (&bar == &ScrollBar1)
    ScrollBar1Change();
}

// ---------------------------------------------------------------- preview cycle

void TForm1::Dmem() { doc_.Dmem(); }

void TForm1::finishBuild(ScratchState state, SoundSlot result) {
  doc_.WorkSound = std::move(result);
  CreateFile(doc_.WorkSound);
  // Set even when the scratch file could not be written: the work sound is complete and Apply can
  // still commit it. playScratch() looks at scratchWritten_ for the file itself.
  doc_.scratchState = state;
}

FileResult TForm1::CreateFile(const SoundSlot& sound) {
  // The whole result is kept, not just its ok, so that playScratch() can give the reason later,
  // when the user wants to hear the sound.
  scratchFailure_ = scratch_->write(sound.format, sound.data(), sound.writtenByteCount());
  scratchWritten_ = scratchFailure_.ok;
  return scratchFailure_;
}

void TForm1::reportBuildFailure() {
  Dmem();
  showFailure("メモリが足りないため、音を作れませんでした。");
}

void TForm1::playScratch() {
  if (!scratchWritten_) {
    // Nothing counts as built: the next Test or PLAY builds and writes again.
    Dmem();
    showFailure(ScratchPath() + "\r\r一時ファイルに書き込めないため、再生できません。\r" +
                describeFileFailure(scratchFailure_));
    return;
  }
  platform_.play(ScratchPath());
}

void TForm1::testOperation(ScratchState state, void (TForm1::*build)()) {
  // Playback stops before a build may rewrite the scratch file it plays from.
  platform_.stop();
  // A second Test with unchanged inputs finds its state still set and plays the same file without
  // building again.
  if (doc_.scratchState != state) (this->*build)();
  // After a failed build the state does not match, so nothing plays; the build has already told
  // the user.
  if (doc_.scratchState == state) playScratch();
}

void TForm1::applyOperation(ScratchState state, void (TForm1::*build)(), bool withFormat) {
  // An Apply straight after a Test of the same operation commits the very sound that was heard.
  if (doc_.scratchState != state) (this->*build)();
  if (doc_.scratchState != state) return;  // the build failed and said so
  // The replaced sound goes to the history as it is, without a copy: nothing can run out of
  // memory half-way through the Apply.
  const SoundSlot& current = doc_.CurrentSound;
  // The old format and counts are copied now because the commit replaces them; the bytes stay
  // empty until they can be moved in.
  SoundSlot before{std::nullopt, current.format, current.sampleCount, current.byteCount,
                   current.duration};
  doc_.CommitWorkSound(withFormat);
  // After the commit WorkSound holds the replaced sound's bytes. They must be taken before Dmem()
  // discards what WorkSound holds.
  before.bytes = std::move(doc_.WorkSound.bytes);
  Dmem();
  HakeiHyouji();
  doc_.Saved = false;
  tellUndoRecord(history_->recordApply(std::move(before)));
}

// Any other result means the step was recorded, and the user hears nothing.
void TForm1::tellUndoRecord(UndoRecord record) {
  // The Apply has happened whole either way; only its undo step is missing.
  if (record == UndoRecord::TooLarge)
    showFailure("音が大きすぎるため、この適用は元に戻せません。", MessageIcon::Information);
  else if (record == UndoRecord::NoMemory)
    showFailure("メモリが足りないため、この適用は元に戻せません。", MessageIcon::Information);
}

void TForm1::showFailure(const std::string& text, MessageIcon icon) {
  platform_.beep();
  platform_.showMessage({"Marivel", text, {MessageAnswer::Ok}, icon});
}

// ---------------------------------------------------------------- length and PLAY

void TForm1::buildLength() {
  // The earlier build goes first, so that if memory runs out no older result is left to be taken
  // for this one.
  Dmem();
  try {
    finishBuild(ScratchState::ssLength, LongHenkanWave(doc_.CurrentSound, SBlong.position));
  } catch (const std::bad_alloc&) {
    reportBuildFailure();
  }
}

void TForm1::buildPlayCopy() {
  Dmem();
  try {
    // finishBuild() moves its argument into WorkSound, so PLAY hands it a copy and the document
    // keeps its own bytes.
    finishBuild(ScratchState::ssPlay, copyOfSound(doc_.CurrentSound));
  } catch (const std::bad_alloc&) {
    reportBuildFailure();
  }
}

void TForm1::Button9Click() { testOperation(ScratchState::ssLength, &TForm1::buildLength); }

// Passes false because a new length leaves the sound's format as it is.
void TForm1::Button7Click() { applyOperation(ScratchState::ssLength, &TForm1::buildLength, false); }

void TForm1::Button3Click() { testOperation(ScratchState::ssPlay, &TForm1::buildPlayCopy); }

void TForm1::SBlongChange() {
  Label9.caption = lengthText(SBlong.position);
  // What was built has the old length; without this, the next Test or Apply would find ssLength
  // still set and use it.
  Dmem();
}

// ---------------------------------------------------------------- saving

bool TForm1::SaveCurrentSound(const std::string& target) {
  const SoundSlot& sound = doc_.CurrentSound;
  // The scratch file holds the saved sound too, ready to play; the save itself writes the
  // document's own bytes, never a file another program may be rewriting.
  doc_.scratchState = CreateFile(sound).ok ? ScratchState::ssPlay : ScratchState::ssNone;
  const FileResult saved = replaceFile(target, [&sound](ByteSink& sink) {
    return writeWave(sink, sound.format, sound.data(), sound.writtenByteCount());
  });
  if (!saved.ok) {
    // Only the count and the message are dealt with here; doc_.Saved is left alone on success and
    // on failure.
    ++failedSaves_;
    showFailure(target + "\r\r保存できませんでした。\r" + describeFileFailure(saved));
    return false;
  }
  return true;
}

void TForm1::setCaption(std::string caption) { caption_ = std::move(caption); }

// ---------------------------------------------------------------- new document

void TForm1::NewFile() {
  doc_.CurrentSound.bytes.reset();
  Dmem();
  Curve.PointCount = 40;
  doc_.CurrentSound.format = NewSoundFormat;
  doc_.WorkSound.format = doc_.CurrentSound.format;
  ScrollBar1Change();
  // Assigning checked runs no handler, hence the explicit H1Click() after the loop.
  for (Control* mode : {&H1, &H2, &H3, &H4, &H5, &H6}) mode->checked = mode == &H1;
  H1Click();
  for (Control* rate : {&s1, &s2, &s4}) rate->checked = rate == &s1;
  bit.checked = false;
  documentPath_ = programDir_ + "NewFile.wav";
  MixFileName.clear();
  Panel3.caption.clear();
  setCaption(documentPath_);
  Dragging = false;
  PeriodScale = 10;
  // No state counts as built, so the Button7Click() below has to build instead of committing
  // something left over.
  doc_.scratchState = ScratchState::ssNone;
  doc_.WorkSound.bytes.reset();
  // PointCount 40 needs 41 values, since points 0 and 40 both exist.
  std::fill_n(Curve.Points.begin(), 41, std::uint8_t(50));
  Label9.caption = lengthText(SBlong.position);
  periodAtNew();
  // The document starts as a present but empty sound of 0 samples, which the length Apply below
  // brings to the bar's length.
  doc_.CurrentSound.bytes = ByteBlock();
  doc_.CurrentSound.duration = 0.0f;
  doc_.CurrentSound.sampleCount = 0;
  doc_.CurrentSound.byteCount = 0;
  // Runs the ordinary Apply, so it also records an undo step and marks the document unsaved; both
  // are taken back at the end of this method.
  Button7Click();
  SelStart = 1;
  // Read after the Apply, when the count is final. If the build ran out of memory the count is
  // still 0, and so is SelEnd.
  SelEnd = doc_.CurrentSound.sampleCount;
  HakeiHyouji();
  HensyuuHyouji();
  // Has to follow Button7Click(); otherwise Undo could step back to the empty sound from before
  // the first Apply.
  history_->clear();
  doc_.Saved = true;
}

// ---------------------------------------------------------------- undo and redo

void TForm1::Undo1Click() {
  stepThroughHistory(&EditHistory::undo, "メモリが足りないため、元に戻せませんでした。");
}

void TForm1::Redo1Click() {
  stepThroughHistory(&EditHistory::redo, "メモリが足りないため、やり直せませんでした。");
}

void TForm1::stepThroughHistory(bool (EditHistory::*step)(SoundSlot&), const char* noMemoryText) {
  // The same road as an Apply with the format: the sound changes, the built one is
  // discarded, the overview redrawn, the document unsaved.
  try {
    // The step works on CurrentSound directly. False means it made no step, and the built sound,
    // the picture and the Saved flag stay as they were.
    if (!(history_.get()->*step)(doc_.CurrentSound)) return;
  } catch (const std::bad_alloc&) {
    showFailure(noMemoryText);
    return;
  }
  Dmem();
  HakeiHyouji();
  // Holds for Undo as well, even when the step brings back exactly the sound that was last saved.
  doc_.Saved = false;
}

}  // namespace marivel
