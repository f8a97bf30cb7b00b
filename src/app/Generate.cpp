// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/Generate.h"

#include <algorithm>
#include <array>

#include "text/UiText.h"

namespace marivel {

namespace {

// Names the sound categories and writes the last generation as a marivel-batch script. The script
// replays the generation's steps as the window's own commands: format, length and period, then for
// each edit its mode, settings and curve over the whole sound, and last the normalisation. Names
// is indexed by the value of SoundCategory, so its rows must stand in that enum's order.
constexpr std::array<CategoryNames, SoundCategoryCount> Names{{
    {SoundCategory::Coin, "coin", MARIVEL_TEXT("コイン"), MARIVEL_TEXT("コインを生成")},
    {SoundCategory::Laser, "laser", MARIVEL_TEXT("レーザー"), MARIVEL_TEXT("レーザーを生成")},
    {SoundCategory::Explosion, "explosion", MARIVEL_TEXT("爆発"), MARIVEL_TEXT("爆発を生成")},
    {SoundCategory::PowerUp, "powerup", MARIVEL_TEXT("パワーアップ"),
     MARIVEL_TEXT("パワーアップを生成")},
    {SoundCategory::Hit, "hit", MARIVEL_TEXT("ヒット"), MARIVEL_TEXT("ヒットを生成")},
    {SoundCategory::Jump, "jump", MARIVEL_TEXT("ジャンプ"), MARIVEL_TEXT("ジャンプを生成")},
    {SoundCategory::Blip, "blip", MARIVEL_TEXT("ブリップ"), MARIVEL_TEXT("ブリップを生成")},
    {SoundCategory::Random, "random", MARIVEL_TEXT("ランダム"), MARIVEL_TEXT("ランダムを生成")},
}};

// The conversion's rate button.
std::string rateClick(std::uint32_t rate) {
  // Any rate other than 11025 and 22050 falls to s4.
  return rate == 11025 ? "click s1\n" : rate == 22050 ? "click s2\n" : "click s4\n";
}

std::string pointsLine(const EditCurve& curve) {
  std::string line = "curve points";
  for (int j = 0; j < curve.PointCount; ++j) line += " " + std::to_string(curve.Points[j]);
  return line + "\n";
}

}  // namespace

const CategoryNames& categoryNames(SoundCategory category) { return Names[std::size_t(category)]; }

std::optional<SoundCategory> categoryNamed(std::string_view word) {
  const auto found = std::find_if(Names.begin(), Names.end(),
                                  [word](const CategoryNames& n) { return n.word == word; });
  if (found == Names.end()) return std::nullopt;
  return found->category;
}

std::string_view modeIdOf(GenerationEdit edit) {
  constexpr std::array<std::string_view, 4> Ids{"H1", "H2", "H3", "H4"};
  // The edit's value is the index, so Ids must follow the order of GenerationEdit, and a new edit
  // needs its id at the same place.
  return Ids[std::size_t(edit)];
}

std::string generationScript(const LastGeneration& generation) {
  const GenerationSteps& steps = generation.steps;
  std::string script =
      "# marivel-batch: " + std::string(categoryNames(generation.params.category).word) +
      (generation.variation ? " variation" : "") + ", seed " + std::to_string(generation.seed) +
      "; run it from a fresh start\n";
  // The new sound is 11025 Hz and 8 bits: the format first, then the length.
  script += rateClick(steps.workRate) + (steps.sixteenBit ? "click bit\n" : "") + "click Button2\n";
  script += "scroll SBlong " + std::to_string(steps.lengthPosition) + "\nclick Button7\n";
  script += "period " + std::to_string(steps.periodScale) + " " +
            std::to_string(steps.periodPosition) + "\n";
  for (const GenerationEditStep& step : steps.edits) {
    // The sound goes from the working rate to the final one before this edit, so the conversion's
    // clicks must precede the edit's own.
    if (convertsBefore(steps, step)) script += rateClick(steps.rate) + "click Button2\n";
    script += "click " + std::string(modeIdOf(step.edit)) + "\n";
    if (step.edit == GenerationEdit::Waveform)
      script += "scroll SB1 " + std::to_string(step.volumePercent) + "\n";
    // Written ahead of the edit's last click, so that its noise starts from the state the
    // generation used.
    if (step.edit == GenerationEdit::Noise)
      script += "noise-seed " + std::to_string(step.noiseSeed) + "\n";
    script += std::string(step.once ? "once on\n" : "once off\n") + pointsLine(step.curve);
    script += "select all\nclick Button5\n";
  }
  // The sign is written apart because the whole part may be zero: -5 tenths gives "-0.5", where -5
  // / 10 alone is 0 and would lose the minus. -12 gives "-1.2" and 0 gives "0.0".
  const int tenths = -steps.normalizeTenths;
  script += "select all\nnormalize " + std::string(tenths > 0 ? "-" : "") +
            std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\n";
  return script;
}

}  // namespace marivel
