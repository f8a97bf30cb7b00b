// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Controls.h"
#include "app/Platform.h"
#include "canvas/RgbImage.h"
#include "curve/EditCurve.h"
#include "document/SoundDocument.h"
#include "wavefile/WaveWriter.h"

namespace marivel {

class TBitmapSection;
class NoiseGenerator;
class EditHistory;
class ImportExport;
class ScratchFile;
enum class UndoRecord;

enum class MouseAction { Down, Move, Up };
enum class MouseButton { None, Left, Right, Middle };

// The main window's logic, free of any toolkit. The Qt window and marivel-batch show its
// state and forward the user's actions to it; every behaviour lives here.
class TForm1 {
 public:
  TForm1(Platform& platform, std::vector<std::string> arguments);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Start-up: FormCreate with the command-line open. Call once, before anything else.
  void FormCreate();
  // The window closes (after an accepted close query).
  void FormClose();

  // ---- User actions by designer name; false when the name is no such control. ----
  bool click(std::string_view name);
  bool menu(std::string_view name);
  bool menuEnabled(std::string_view name) const;
  // The user moves a scroll bar; the position is limited to its range and the change
  // handler runs when it changed.
  bool scroll(std::string_view name, int position);
  // The user lets go of the dragged thumb of ScrollBar1.
  bool release(std::string_view name);
  // One press of an arrow of an up-down (up: the arrow that increases the position).
  bool upDown(std::string_view name, bool up);
  bool mouse(std::string_view name, MouseAction action, int x, int y, MouseButton button);
  // The focus enters SpinEdit1 and its text becomes text.
  void typeSpinText(const std::string& text);
  // The keyboard focus is now on control name (empty: none of ours). Leaving SpinEdit1 runs
  // its exit handling.
  void focusChanged(std::string_view name);
  const std::string& focusedControl() const { return focused_; }
  void WMDropFiles(const std::vector<std::string>& paths);
  bool FormCloseQuery();
  // Help asked on a control or menu item: the topic by the nearest enclosing non-zero
  // number, 0 for none.
  int helpTopicFor(std::string_view name) const;
  // F1 on a highlighted menu item, or (empty name) F1 outside a menu.
  void helpRequested(std::string_view menuItemName);
  // Help asked on a control (What's This): its topic, or nothing where there is none.
  void controlHelpRequested(std::string_view name);

  // ---- State shown by the window ----
  ControlTable controls;
  const std::string& Caption() const { return caption_; }
  const std::string& DocumentPath() const { return documentPath_; }
  const std::string& ProgramDir() const { return programDir_; }
  const std::string& ScratchPath() const;
  const SoundDocument& document() const { return doc_; }
  const RgbImage& Image1Picture() const { return image1_; }
  const RgbImage& Image2Picture() const { return image2_; }
  const TBitmapSection& overviewBitmap() const { return *OverviewBitmap; }
  // The applies that Undo and Redo can take back and bring again.
  const EditHistory& history() const { return *history_; }
  // Saves that failed since the start (each was reported to the user).
  int failedSaves() const { return failedSaves_; }

  // ---- Sound document and preview cycle ----
  void Dmem();
  void Button3Click();
  void Button7Click();
  void Button9Click();
  void SBlongChange();

  // ---- Document commands ----
  void NewFile();
  bool HozonKakunin();
  bool FileOpen(const std::string& title);
  // The file last chosen in the open dialog (its initial file name next time).
  const std::string& lastOpenPath() const { return lastOpenPath_; }
  bool hFileOpen(const std::string& path);
  void New1Click();
  void Open1Click();
  void K1Click();
  // True when the sound was saved; false when cancelled or the save failed.
  bool SaveAs1Click();
  void Exit1Click();
  // The sound becomes the current one as a changed document with no path yet, shown by name
  // in the caption and the save questions; Save then asks for a path.
  void adoptSoundWithoutPath(SoundSlot sound, std::string name);
  // Import and Export of other audio files.
  ImportExport& importExport() { return *importExport_; }
  const ImportExport& importExport() const { return *importExport_; }
  void Undo1Click();
  void Redo1Click();

  // ---- Overview and selection ----
  void HakeiHyouji();
  void ScrollBar1Change();
  void ScrollBar1Scroll(int scrollCode);
  void SESampKeisan();
  void Image1MouseDown(MouseButton button, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp(MouseButton button, int x, int y);
  void SpeedButton2Click();
  void SpeedButton3Click();
  float BrightnessDivisor = 0.0f;
  std::int32_t SelStart = 1;
  std::int32_t SelEnd = 1;
  bool Dragging = false;
  // A mouse event on the overview's panel at x, y of Image1: it reaches a marker or the
  // image, as the control under the pointer, or the one that took the press.
  void overviewMouse(MouseAction action, int x, int y, MouseButton button);
  enum class OverviewTarget { None, Image, Marker };
  OverviewTarget overviewCapture = OverviewTarget::None;  // held from a press to its release

  // ---- Edit curve, edit window, period ----
  void Image2MouseDown(MouseButton button, int x, int y);
  void Image2MouseMove(int x, int y);
  void Image2MouseUp(MouseButton button, int x, int y);
  void GroupBox1MouseDown(MouseButton button, int x, int y);
  void GroupBox1MouseUp(MouseButton button, int x, int y);
  void UpDown1Changing();
  void UpDown1Click(bool up);
  void UpDown2Changing();
  void UpDown2Click(bool up);
  void UpDown3Changing();
  void Button8Click();
  void SpinEdit1Exit();
  void HensyuuHyouji();
  void SBHensyuChange();
  void Button6Click();
  void SpeedButton1Click();
  void periodAtNew();
  EditCurve Curve;
  bool SineFirstUse = true;
  float Period = 0.001f;
  std::int32_t PeriodScale = 10;
  bool OverlayOn = false;

  // ---- Curve-driven edits, conversion, mixing ----
  void CreateWave();
  void H1Click();
  void H2Click();
  void H3Click();
  void H4Click();
  void H5Click();
  void H6Click();
  void SB1Change();
  void Button4Click();
  void Button5Click();
  void HenkanWave();
  void s1Click();
  void s2Click();
  void s4Click();
  void bitClick();
  void Button1Click();
  void Button2Click();
  void Panel3Click();
  std::string MixFileName;

  // ---- About box and help ----
  void About1Click();
  void Contents1Click();
  // Shows a topic of the help file (0: the contents), or tells the user why the file
  // cannot be read.
  void showHelpTopic(int topic);

 private:
  // Sets a scroll bar's position from code: limited to its range; a change runs the
  // control's change handler inside the caller.
  void setScrollPosition(Control& bar, int position);
  void runChangeHandler(const Control& bar);
  // Test and Apply of the preview cycle for the operation that builds state.
  void testOperation(ScratchState state, void (TForm1::*build)());
  void applyOperation(ScratchState state, void (TForm1::*build)(), bool withFormat);
  // Ends a build: the result becomes the work sound and is written to the scratch file.
  void finishBuild(ScratchState state, SoundSlot result);
  // Writes a sound to the scratch file and remembers whether it now holds it.
  FileResult CreateFile(const SoundSlot& sound);
  // A build failed for want of memory: nothing is held and the user is told.
  void reportBuildFailure();
  void buildLength();
  void buildPlayCopy();
  void playScratch();
  // Undo or Redo: the current sound and a step of the history change places.
  void stepThroughHistory(bool (EditHistory::*step)(SoundSlot&), const char* noMemoryText);
  void tellUndoRecord(UndoRecord record);
  void openAfterReading(const std::string& path);
  // The work sound becomes the document: committed with its format, shown, no undo.
  void takeWorkSoundAsDocument();
  bool SaveCurrentSound(const std::string& target);
  // The default beep, then a box with the program's name and an OK button.
  void showFailure(const std::string& text, MessageIcon icon = MessageIcon::Error);
  // The path, or the name of a document that has none yet.
  const std::string& documentName() const;
  void moveFocus(const std::string& name);
  void setCaption(std::string caption);

  Platform& platform_;
  std::vector<std::string> arguments_;
  SoundDocument doc_;
  std::string programDir_;
  std::unique_ptr<ScratchFile> scratch_;
  std::string documentPath_;  // empty while the document has no path of its own
  std::string untitledName_;
  std::string lastOpenPath_;
  std::string caption_ = "Marivel";
  std::string focused_;
  // False while the scratch file does not hold the work sound that was last built.
  bool scratchWritten_ = false;
  FileResult scratchFailure_;
  int failedSaves_ = 0;
  std::unique_ptr<TBitmapSection> OverviewBitmap;
  RgbImage image1_{417, 105, White};
  RgbImage image2_{255, 99, White};
  std::unique_ptr<NoiseGenerator> noise_;
  std::unique_ptr<EditHistory> history_;
  std::unique_ptr<ImportExport> importExport_;

 public:
  // Reference aliases to the controls, named as in the window designer.
  Control &SpeedButton1, &SpeedButton2, &SpeedButton3, &Panel1, &Label5, &Label7, &Label12, &Label6,
      &Button3, &Panel2, &Image1, &Bevel1, &Bevel2, &GroupBox1, &Image2, &Label1, &Label2, &Label3,
      &Label4, &Label10, &Label14, &Button4, &Button5, &Button6, &H1, &H2, &SB1, &Button8,
      &SBHensyu, &H4, &H5, &H6, &UpDown1, &UpDown2, &UpDown3, &Panel3, &H3, &SpinEdit1, &GroupBox3,
      &s1, &s2, &s4, &bit, &Button1, &Button2, &GroupBox2, &Label9, &Button7, &SBlong, &Button9,
      &ScrollBar1;
};

}  // namespace marivel
