// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The verbs that edit the curve and the sound: curve, the edits of the selection, once and
// normalize.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "batch/BatchSession.h"
#include "batch/ScriptWords.h"

namespace marivel::batch {

namespace {

// The shapes of the curve verb, by the menu items that make them.
struct CurveVerbShape {
  std::string_view word;
  std::string_view menuItem;
};
constexpr CurveVerbShape CurveVerbShapes[] = {
    {"saw-up", "SawUp1"},  {"saw-down", "SawDown1"}, {"triangle", "Triangle1"},
    {"square", "Square1"}, {"attack", "Attack1"},    {"decay", "Decay1"},
    {"random", "Random1"},
};

// The edits of the selection, by their words and the menu items that make them.
struct RangeEditVerb {
  std::string_view words;
  std::string_view menuItem;
};
constexpr RangeEditVerb RangeEditVerbs[] = {
    {"delete", "Delete1"},    {"select all", "SelectAll1"},
    {"trim", "Trim1"},        {"silence", "Silence1"},
    {"reverse", "Reverse1"},  {"invert", "Invert1"},
    {"cut", "Cut1"},          {"copy", "Copy1"},
    {"paste", "Paste1"},      {"fade in", "FadeIn1"},
    {"fade out", "FadeOut1"}, {"dc", "DcOffset1"},
};

}  // namespace

void BatchSession::curve(const Words& words) {
  static const std::string usage = "usage: " + std::string(usageOf("curve"));
  if (words.size() == 3 && words[1] == "save") {
    if (!form_.saveCurveTo(words[2])) ++failedCurveSaves_;
    return;
  }
  if (words.size() == 3 && words[1] == "load") {
    form_.loadCurveFrom(words[2]);
    return;
  }
  if (words[1] == "points") return curvePoints(words);
  const auto shape = std::find_if(std::begin(CurveVerbShapes), std::end(CurveVerbShapes),
                                  [&words](const CurveVerbShape& s) { return s.word == words[1]; });
  if (words.size() != 2 || shape == std::end(CurveVerbShapes)) throw ScriptError(usage);
  form_.menu(shape->menuItem);
}

void BatchSession::rangeEdit(const Words& words) {
  const std::string said = words.size() == 2 ? words[0] + " " + words[1] : words[0];
  const auto edit = std::find_if(std::begin(RangeEditVerbs), std::end(RangeEditVerbs),
                                 [&said](const RangeEditVerb& v) { return v.words == said; });
  if (edit == std::end(RangeEditVerbs)) {
    throw ScriptError("usage: " + std::string(usageOf(words[0])));
  }
  form_.menu(edit->menuItem);
}

void BatchSession::insertSilence(const Words& words) {
  const int milliseconds = number(words[1]);
  if (milliseconds < 0) throw ScriptError("usage: insert-silence MS (0 or more)");
  form_.insertSilence(milliseconds);
}

void BatchSession::once(const Words& words) {
  if (words[1] != "on" && words[1] != "off") throw ScriptError("usage: once on|off");
  // As the menu item would be clicked, so that a change is a change of an input.
  if (form_.curveEditor().once() != (words[1] == "on")) form_.menu("Once1");
}

void BatchSession::normalize(const Words& words) {
  if (words.size() == 2) {
    // -60 to 0 with at most one decimal: "-1", "-0.5", "0".
    const std::string& level = words[1];
    const std::size_t point = level.find('.');
    const std::string whole = level.substr(0, point);
    const std::string tenth = point == std::string::npos ? "0" : level.substr(point + 1);
    int units = 1, tenths = 0;
    const bool read = whole.size() >= 2 && whole[0] == '-' && tenth.size() == 1 &&
                      std::isdigit(static_cast<unsigned char>(tenth[0])) &&
                      std::from_chars(whole.data() + 1, whole.data() + whole.size(), units).ptr ==
                          whole.data() + whole.size();
    tenths = level == "0" ? 0 : -(units * 10 + (tenth[0] - '0'));
    if ((level != "0" && !read) || !form_.setNormalizeLevel(tenths))
      throw ScriptError("usage: normalize [DBFS] (-60 to 0, tenths at most)");
  }
  form_.menu("Normalize1");
}

}  // namespace marivel::batch
