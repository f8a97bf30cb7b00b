// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The verbs of generation, and those that its saved steps take: curve points, period and
// noise-seed.
#include <charconv>
#include <string>

#include "batch/BatchSession.h"
#include "batch/ScriptWords.h"

namespace marivel::batch {

// The whole word must be a decimal number that fits 32 bits. For an unsigned type from_chars takes
// no sign and skips no space, so "-1" and " 7" fail; "12x" stops at the x, short of end, and
// "4294967296" gives an out-of-range error.
std::uint32_t BatchSession::seedOf(const std::string& word) {
  std::uint32_t seed = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, seed);
  if (word.empty() || error != std::errc() || stop != end)
    throw ScriptError("bad seed " + quoted(word) + " (0 to 4294967295)");
  return seed;
}

void BatchSession::curvePoints(const Words& words) {
  EditCurve curve;
  // The first two words are "curve" and "points", so five words give three values. With fewer than
  // two words the subtraction would wrap round.
  const std::size_t count = words.size() - 2;
  if (count < std::size_t(MinPointCount))
    throw ScriptError("usage: curve points V1 V2 ... (2 to 255 values, each 0 to 99)");
  curve.PointCount = std::uint8_t(count);
  for (std::size_t j = 0; j < count; ++j) {
    const int value = number(words[j + 2]);
    if (value < 0 || value > MaxPointValue)
      throw ScriptError("usage: curve points V1 V2 ... (2 to 255 values, each 0 to 99)");
    curve.Points[j] = std::uint8_t(value);
  }
  // The form gets the curve after all values have passed; a bad value throws earlier and leaves
  // the form's curve as it was.
  form_.setCurve(curve);
}

void BatchSession::period(const Words& words) {
  const int scale = number(words[1]), position = number(words[2]);
  // The form judges the ranges itself, and its refusal becomes the usage error.
  if (!form_.setPeriod(scale, position))
    throw ScriptError("usage: period SCALE POSITION (1, 10, 100, 1000 or 10000; 1 to 100)");
}

void BatchSession::noiseSeed(const Words& words) { form_.restartNoise(seedOf(words[1])); }

void BatchSession::generate(const Words& words) {
  const std::optional<SoundCategory> category = categoryNamed(words[1]);
  if (!category) throw ScriptError("usage: " + std::string(usageOf("generate")));
  // A seed that cannot be read throws before the form generates. Without a seed word the form gets
  // nullopt, not seed 0.
  form_.generate(*category, words.size() == 3 ? std::optional(seedOf(words[2])) : std::nullopt);
}

void BatchSession::mutate(const Words& words) {
  // Tested before the seed is read, so this error comes first even when the seed is bad too.
  if (!form_.lastGeneration()) throw ScriptError("mutate needs a generation before it");
  form_.mutate(words.size() == 2 ? std::optional(seedOf(words[1])) : std::nullopt);
}

}  // namespace marivel::batch
