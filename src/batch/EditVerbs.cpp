// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The verbs that edit the curve and the sound: curve, the edits of the selection, fade, once,
// normalize and tone.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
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
    {"delete", "Delete1"},   {"select all", "SelectAll1"},
    {"trim", "Trim1"},       {"silence", "Silence1"},
    {"reverse", "Reverse1"}, {"invert", "Invert1"},
    {"cut", "Cut1"},         {"copy", "Copy1"},
    {"paste", "Paste1"},     {"dc", "DcOffset1"},
};

// The fades' shapes, by their words and the menu items that choose them.
constexpr CurveVerbShape FadeVerbShapes[] = {
    {"linear", "FadeLinear1"}, {"exp", "FadeExponential1"}, {"s", "FadeSCurve1"}};

// What is wrong with a tone that the program refused, in the verb's words.
std::string toneRefusal(const ToneRequest& r) {
  const std::string length = std::to_string(r.milliseconds);
  switch (checkTone(r)) {
    case ToneProblem::None:
      break;
    case ToneProblem::Rate:
      return "the rate is 11025, 22050 or 44100";
    case ToneProblem::Bits:
      return "the bits are 8 or 16";
    case ToneProblem::Length:
      return "MS is 1 to 10000";
    case ToneProblem::StartHz:
    case ToneProblem::EndHz:
      return "START_HZ and END_HZ are 1 to half the rate";
    case ToneProblem::Attack:
      return "the attack is 0 to the tone's " + length + " ms";
    case ToneProblem::Decay:
      return "the decay is 0 to the tone's " + length + " ms";
  }
  return "the tone was not made";
}

bool readHz(const std::string& word, double& hz) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), hz);
  return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

}  // namespace

void BatchSession::tone(const Words& words) {
  static const std::string usage = "usage: " + std::string(usageOf("tone"));
  ToneRequest r;
  const std::optional<ToneWave> wave = toneWaveNamed(words[1]);
  if (!wave || !readHz(words[2], r.startHz) || !readHz(words[3], r.endHz)) throw ScriptError(usage);
  r.wave = *wave;
  r.milliseconds = number(words[4]);
  std::size_t at = 5;
  if (at < words.size()) {
    if (const std::optional<ToneGlide> glide = toneGlideNamed(words[at])) {
      r.glide = *glide;
      ++at;
    }
  }
  // The ramps' defaults, no longer than the tone.
  r.attackMilliseconds = std::min(r.attackMilliseconds, r.milliseconds);
  r.decayMilliseconds = std::min(r.decayMilliseconds, r.milliseconds);
  for (; at < words.size(); at += 2) {
    if (at + 1 == words.size()) throw ScriptError(usage);
    const int value = number(words[at + 1]);
    if (words[at] == "attack")
      r.attackMilliseconds = value;
    else if (words[at] == "decay")
      r.decayMilliseconds = value;
    else if (words[at] == "rate")
      r.rate = std::uint32_t(std::max(value, 0));
    else if (words[at] == "bits")
      r.bits = value;
    else
      throw ScriptError(usage);
  }
  if (!form_.createTone(r)) throw ScriptError("tone: " + toneRefusal(r));
}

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

void BatchSession::fade(const Words& words) {
  const auto shape = std::find_if(
      std::begin(FadeVerbShapes), std::end(FadeVerbShapes),
      [&words](const CurveVerbShape& s) { return words.size() == 3 && s.word == words[2]; });
  if ((words[1] != "in" && words[1] != "out") ||
      (words.size() == 3 && shape == std::end(FadeVerbShapes)))
    throw ScriptError("usage: " + std::string(usageOf("fade")));
  // The shape is chosen as in the menu, and kept for the fades after.
  if (shape != std::end(FadeVerbShapes)) form_.menu(shape->menuItem);
  form_.menu(words[1] == "in" ? "FadeIn1" : "FadeOut1");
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
