// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/EditChoices.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "operations/Normalize.h"

namespace marivel {

namespace {

constexpr const char* NormalizeKey = "normalizeLevel";
constexpr const char* FadeShapeKey = "fadeShape";

// The shapes by the words the settings keep them as.
struct ShapeWord {
  FadeShape shape;
  const char* word;
};
// Loading and saving both go through this table. A shape without an entry would still be set for
// the session, but its word would not be stored.
constexpr ShapeWord ShapeWords[] = {
    {FadeShape::Linear, "linear"}, {FadeShape::Exponential, "exp"}, {FadeShape::SCurve, "s"}};

int keptNormalizeLevel(const Settings& settings) {
  const std::vector<std::string> kept = settings.list(NormalizeKey);
  int tenths = 0;
  // Anything but a single entry, a missing setting included, gives the default.
  if (kept.size() != 1) return NormalizeTenthsDefault;
  const std::string& text = kept[0];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tenths);
  // The whole text must be a number: "-30" is read, but "-30x", an empty text or a number too
  // large for an int gives the default.
  if (error != std::errc() || end != text.data() + text.size()) return NormalizeTenthsDefault;
  // A readable number out of range is moved to the nearer limit, so 5 becomes 0.
  return std::clamp(tenths, NormalizeTenthsLowest, 0);
}

FadeShape keptFadeShape(const Settings& settings) {
  const std::vector<std::string> kept = settings.list(FadeShapeKey);
  for (const ShapeWord& s : ShapeWords)
    if (kept.size() == 1 && kept[0] == s.word) return s.shape;
  return FadeShape::Linear;
}

}  // namespace

EditChoices::EditChoices(Settings& settings)
    : settings_(settings),
      normalizeTenths_(keptNormalizeLevel(settings)),
      fadeShape_(keptFadeShape(settings)) {}

bool EditChoices::setNormalizeLevel(int tenths) {
  // Unlike a stored value, a level out of range is refused rather than clamped, and both the
  // present level and the settings stay as they were.
  if (tenths < NormalizeTenthsLowest || tenths > 0) return false;
  normalizeTenths_ = tenths;
  settings_.setList(NormalizeKey, {std::to_string(normalizeTenths_)});
  return true;
}

void EditChoices::setFadeShape(FadeShape shape) {
  fadeShape_ = shape;
  for (const ShapeWord& s : ShapeWords)
    if (s.shape == shape) settings_.setList(FadeShapeKey, {s.word});
}

}  // namespace marivel
