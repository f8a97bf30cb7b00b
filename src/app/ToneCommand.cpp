// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// 音を作る: a typed tone as the new sound, and the last one kept for the next time.
#include <charconv>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/Messages.h"

namespace marivel {

namespace {

// Turns a tone request into the document's sound through applyEdit and keeps it both in lastTone_
// and as a list of texts in the settings. askForTone loops over the dialog and createTone, which
// checks a request before storing anything; keptTone reads the list back and checks it again.
constexpr const char* ToneKey = "tone";

// to_chars writes the shortest text that from_chars reads back as the same double, so 440.0 is
// kept as "440" whatever the locale.
std::string numberText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

template <class Number>
bool readNumber(const std::string& text, Number& value) {
  // The whole text must be the number: "12x" stops before the x and is refused, as is an empty
  // text.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

ToneRequest MainForm::keptTone(const Settings& settings) {
  const std::vector<std::string> kept = settings.list(ToneKey);
  ToneRequest r;
  // The indices below follow the order in which createTone writes its nine entries; change both
  // together. A list of another length yields the default request.
  if (kept.size() != 9) return {};
  const std::optional<ToneWave> wave = toneWaveNamed(kept[0]);
  const std::optional<ToneGlide> glide = toneGlideNamed(kept[3]);
  const bool read = wave && glide && readNumber(kept[1], r.startHz) &&
                    readNumber(kept[2], r.endHz) && readNumber(kept[4], r.milliseconds) &&
                    readNumber(kept[5], r.attackMilliseconds) &&
                    readNumber(kept[6], r.decayMilliseconds) && readNumber(kept[7], r.rate) &&
                    readNumber(kept[8], r.bits);
  if (!read) return {};
  r.wave = *wave;
  r.glide = *glide;
  return checkTone(r) == ToneProblem::None ? r : ToneRequest{};
}

void MainForm::askForTone() {
  ToneRequest offered = lastTone_;
  // A refused tone is offered again to be mended.
  while (const std::optional<ToneRequest> typed =
             platform_.runToneDialog({uiString("音を作る"), offered})) {
    if (createTone(*typed)) return;
    offered = *typed;
  }
}

bool MainForm::createTone(const ToneRequest& request) {
  if (const ToneProblem problem = checkTone(request); problem != ToneProblem::None) {
    reportToneRefusal(platform_, problem, request);
    return false;
  }
  // Stored only after the check, so a refused request never replaces the last accepted one.
  lastTone_ = request;
  platform_.settings().setList(
      ToneKey, {std::string(toneWaveName(request.wave)), numberText(request.startHz),
                numberText(request.endHz), std::string(toneGlideName(request.glide)),
                std::to_string(request.milliseconds), std::to_string(request.attackMilliseconds),
                std::to_string(request.decayMilliseconds), std::to_string(request.rate),
                std::to_string(request.bits)});
  // The sound and its format are the tone's, as a conversion's Apply commits its format.
  applyEdit(
      BuiltResult::RangeEdit, [&request] { return makeTone(request); }, true,
      MARIVEL_TEXT("音の作成"));
  return true;
}

}  // namespace marivel
