// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "batch/Printing.h"

#include <algorithm>
#include <optional>

#include "app/Menu.h"
#include "batch/Json.h"

namespace marivel::batch {

namespace {

// The return after the switch answers for a value that is none of the enumerators.
const char* iconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      return "none";
    case MessageIcon::Question:
      return "question";
    case MessageIcon::Exclamation:
      return "exclamation";
    case MessageIcon::Error:
      return "error";
    case MessageIcon::Information:
      return "information";
  }
  return "none";
}

// The array of buttons is put together by hand, since JsonObject builds objects alone, and goes in
// through raw; text would quote it into a string. The buttons carry their captions, while the
// answer is one of the fixed words of answerWord.
std::string messageLine(const PlatformEvent& event) {
  std::string buttons = "[";
  for (const MessageAnswer button : event.message.buttons) {
    // The opening bracket is already there, so a size above 1 means that a button stands before
    // this one.
    if (buttons.size() > 1) buttons += ',';
    buttons += jsonQuoted(buttonCaption(button));
  }
  buttons += ']';
  return JsonObject()
      .text("event", "message")
      .text("caption", event.message.caption)
      .text("text", event.message.text)
      .raw("buttons", buttons)
      .text("icon", iconName(event.message.icon))
      .text("answer", answerWord(event.answer))
      .str();
}

const char* dialogKindName(FileDialogKind kind) {
  switch (kind) {
    case FileDialogKind::Open:
      return "open";
    case FileDialogKind::Save:
      return "save";
    case FileDialogKind::Export:
      return "export";
    case FileDialogKind::Tone:
      return "tone";
  }
  return "open";
}

// The answer member is there in both cases: the choice as a string, or null when none was made. A
// reader can so tell an empty choice from no choice.
std::string dialogLine(const PlatformEvent& event) {
  JsonObject line;
  line.text("event", "dialog")
      .text("kind", dialogKindName(event.dialog.kind))
      .text("title", event.dialog.title);
  if (event.choice) {
    line.text("answer", *event.choice);
  } else {
    line.null("answer");
  }
  return line.str();
}

std::string formatJson(const WaveFormat& format) {
  // The chain runs on a temporary object that lives to the end of the statement. str() returns a
  // string of its own, so nothing refers to the temporary afterwards.
  return JsonObject()
      .integer("wFormatTag", format.wFormatTag)
      .integer("nChannels", format.nChannels)
      .integer("nSamplesPerSec", format.nSamplesPerSec)
      .integer("nAvgBytesPerSec", format.nAvgBytesPerSec)
      .integer("nBlockAlign", format.nBlockAlign)
      .integer("wBitsPerSample", format.wBitsPerSample)
      .str();
}

std::string pointsJson(const EditCurve& curve) {
  // PointCount is a number apart from the array, so it is held to the array's size to keep the
  // loop from reading past the end. A count of 0 gives "[]".
  const std::size_t count = std::min<std::size_t>(curve.PointCount, curve.Points.size());
  std::string points = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) points += ',';
    // to_string writes the value in digits; appending the value itself would add it as a character
    // code.
    points += std::to_string(curve.Points[i]);
  }
  return points + "]";
}

// A sound's format, counts and duration; the built one also says whether it holds bytes.
std::string soundJson(const WaveFormat& format, const SoundCounts& counts,
                      std::optional<bool> hasBytes) {
  JsonObject json;
  // Without a value the member is left out altogether, not written as null or false. stateLine
  // passes none for the current sound.
  if (hasBytes) json.flag("hasBytes", *hasBytes);
  return json.raw("format", formatJson(format))
      .integer("samples", counts.samples)
      .integer("bytes", counts.bytes)
      .real("duration", counts.duration)
      .str();
}

}  // namespace

// These words are fixed and do not follow the caption on the button. Closed shares "close" with
// the answer for an unknown value.
const char* answerWord(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Yes:
      return "yes";
    case MessageAnswer::No:
      return "no";
    case MessageAnswer::Cancel:
      return "cancel";
    case MessageAnswer::Ok:
      return "ok";
    case MessageAnswer::Closed:
      return "close";
  }
  return "close";
}

// None means that the event has no line to print, which is so for Close and for an unknown kind; a
// caller must test the result before using it.
std::optional<std::string> eventLine(const PlatformEvent& event) {
  using Kind = PlatformEvent::Kind;
  switch (event.kind) {
    case Kind::Message:
      return messageLine(event);
    case Kind::Beep:
      return JsonObject().text("event", "beep").str();
    case Kind::Play:
      return JsonObject()
          .text("event", "play")
          .text("path", event.path)
          .integer("bytes", std::int64_t(event.bytes))
          .text("sha256", event.sha256)
          .str();
    case Kind::Stop:
      return JsonObject().text("event", "stop").str();
    case Kind::Cursor:
      return JsonObject()
          .text("event", "cursor")
          .integer("x", event.point.x)
          .integer("y", event.point.y)
          .str();
    case Kind::Dialog:
      return dialogLine(event);
    case Kind::Help: {
      JsonObject line;
      line.text("event", "help");
      // The topic changes its JSON type: 0 prints as the string "contents", any other topic as a
      // number.
      if (event.topic == 0) {
        line.text("topic", "contents");
      } else {
        line.integer("topic", event.topic);
      }
      return line.str();
    }
    case Kind::About:
      return JsonObject().text("event", "about").str();
    case Kind::Close:
      return std::nullopt;
    case Kind::Language:
      return JsonObject()
          .text("event", "language")
          .text("language", languageCode(event.language))
          .str();
  }
  return std::nullopt;
}

// Menu items are looked up before controls, so a name that both had would print the menu item.
// None comes back when neither has the name, and the line begun here is then dropped.
std::optional<std::string> controlLine(const MainForm& form, std::string_view name) {
  JsonObject line;
  line.text("event", "print").text("name", name);
  if (const MenuItem* item = menuItemNamed(name)) {
    line.text("caption", uiString(item->caption)).flag("enabled", form.menuEnabled(name));
    // An item for which the form gives no check state has no checked member; false is written only
    // when the form says false.
    if (const std::optional<bool> checked = form.menuChecked(name)) line.flag("checked", *checked);
    return line.str();
  }
  const Control* control = form.controls().find(name);
  if (control == nullptr) return std::nullopt;
  // Each kind adds the members that carry its state, and the ones after the switch are common to
  // all controls. A new kind without a case here would print just its name, visibility and hint.
  switch (control->kind) {
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::Panel:
    case ControlKind::ClickablePanel:
    case ControlKind::GroupBox:
      line.text("caption", control->caption);
      break;
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      line.text("caption", control->caption).flag("checked", control->checked);
      break;
    case ControlKind::SpeedButton:
      line.flag("down", control->down);
      break;
    case ControlKind::ScrollBar:
    case ControlKind::UpDown:
      line.integer("position", control->position)
          .integer("min", control->min)
          .integer("max", control->max);
      break;
    case ControlKind::SpinEdit:
      line.text("text", control->text);
      break;
    // These have no caption or value to print, but still get the members below.
    case ControlKind::Overview:
    case ControlKind::EditWindow:
    case ControlKind::Bevel:
      break;
  }
  // Menu items have returned by now, so visible and hint appear on controls alone.
  line.flag("visible", control->visible);
  // Only a hint the window would show.
  if (control->showHint && !control->hint.empty()) line.text("hint", control->hint);
  return line.str();
}

std::string stateLine(const MainForm& form) {
  const SoundDocument& document = form.document();
  const CurveEditor& curve = form.curveEditor();
  const SampleRange selection = form.markers().selection();
  // PointCount is printed as stored, while Points goes through pointsJson and its limit, so the
  // two differ if the count exceeds the array. The members keep the order of these calls.
  const std::string state =
      JsonObject()
          .text("ScratchState", builtResultName(document.builtResult()))
          .flag("Saved", document.saved())
          .integer("SelStart", selection.first)
          .integer("SelEnd", selection.last)
          .real("Period", curve.period())
          .integer("PeriodScale", curve.periodScale())
          .integer("PointCount", curve.curve().PointCount)
          .raw("Points", pointsJson(curve.curve()))
          .flag("OverlayOn", curve.overlayOn())
          .flag("Dragging", form.dragging())
          .real("BrightnessDivisor", form.overview().brightnessDivisor())
          .text("DocumentPath", form.documents().documentPath())
          .text("Caption", form.documents().caption())
          .raw("Current",
               soundJson(document.current().format(), document.current().counts(), std::nullopt))
          // The built counts outlive its bytes.
          .raw("Work", soundJson(document.built().format(), document.builtCounts(),
                                 document.built().hasBytes()))
          .text("MixFileName", form.editModes().mixFile())
          .integer("Bevel1Left", form.controls()["Bevel1"].left)
          .integer("Bevel2Left", form.controls()["Bevel2"].left)
          .integer("UndoSteps", std::int64_t(form.preview().history().undoSteps()))
          .integer("RedoSteps", std::int64_t(form.preview().history().redoSteps()))
          .str();
  // The state is an object inside the line's object, {"event":"print","state":{...}}, so it goes
  // in through raw; text would make it one long string.
  return JsonObject().text("event", "print").raw("state", state).str();
}

std::string statusLine(const MainForm& form) {
  const StatusTexts texts = form.statusTexts();
  // Built by hand like the buttons of messageLine, in the order the form gives the paths. With no
  // recent files it stays "[]".
  std::string recent = "[";
  for (const std::string& path : form.recentFiles().paths()) {
    if (recent.size() > 1) recent += ',';
    recent += jsonQuoted(path);
  }
  recent += ']';
  JsonObject status;
  status.text("selection", texts.selection)
      .text("period", texts.period)
      .text("pointer", texts.pointer)
      .text("playing", texts.playing)
      .text("clipped", texts.clipped)
      .text("history", texts.history)
      .text("generated", texts.generated);
  // PlayCursor is present either way. Column 0 is a real column and prints as 0, because the test
  // asks whether there is a value, not whether it is nonzero.
  if (const std::optional<int> column = form.playCursor().column())
    status.integer("PlayCursor", *column);
  else
    status.null("PlayCursor");
  // Here the captions come from the form, while controlLine takes an item's caption from the menu
  // table through uiString.
  status.text("Undo1", form.menuCaption("Undo1"))
      .text("Redo1", form.menuCaption("Redo1"))
      .flag("StatusBar", form.statusBarShown())
      .flag("PlayOnChange", form.playOnChange().enabled())
      .flag("Once", form.curveEditor().once())
      .raw("RecentFiles", recent);
  return JsonObject().text("event", "print").raw("status", status.str()).str();
}

}  // namespace marivel::batch
