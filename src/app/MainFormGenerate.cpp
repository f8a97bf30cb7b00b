// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The generate menu: a new sound by category, its variation and the script of its steps.
#include <filesystem>
#include <random>

#include "app/MainForm.h"
#include "app/Messages.h"
#include "wavefile/FileReplace.h"

namespace marivel {

namespace {

// The one draw that is not reproducible, by design: a seed nobody gave.
std::uint32_t freshSeed() { return std::random_device{}(); }

}  // namespace

void MainForm::generate(SoundCategory category, std::optional<std::uint32_t> seed) {
  const std::uint32_t drawn = seed.value_or(freshSeed());
  applyGeneration({drawGeneration(category, drawn), drawn, false, {}},
                  categoryNames(category).undoName);
}

void MainForm::mutate(std::optional<std::uint32_t> seed) {
  if (!generation_) return;
  const std::uint32_t drawn = seed.value_or(freshSeed());
  applyGeneration({mutateGeneration(generation_->params, drawn), drawn, true, {}},
                  MARIVEL_TEXT("変化を生成"));
}

void MainForm::generateAgain() {
  if (generation_) generate(generation_->params.category);
}

void MainForm::applyGeneration(LastGeneration generation, std::string_view undoName) {
  generation.steps =
      generationSteps(generation.params, conversion_.targetRate(), conversion_.sixteenBit());
  const GenerationSteps& steps = generation.steps;
  if (!applyEdit(
          BuiltResult::RangeEdit, [&steps] { return runGeneration(steps); }, true,
          std::string(undoName)))
    return;
  // The editor holds the last edit, so that the user can go on from there.
  const GenerationEditStep& last = steps.edits.back();
  modes_.checkMode(modeIdOf(last.edit));
  curve_.setPeriod(steps.periodScale, steps.periodPosition);
  curve_.setCurve(last.curve);
  curve_.setOnce(last.once);
  markers_.markersToEnds();
  markers_.selectAll(preview_.current().sampleCount());
  generation_ = std::move(generation);
  preview_.discardBuilt();
  if (playOnGenerate_) playCurrent();
}

void MainForm::saveGenerationSteps() {
  if (!generation_) return;
  const std::optional<std::string> chosen =
      platform_.runFileDialog({FileDialogKind::Save, uiString("手順を保存"), "", FileType::Script});
  if (!chosen) return;
  const std::string path =
      std::filesystem::path(*chosen).has_extension() ? *chosen : *chosen + ".txt";
  saveGenerationStepsTo(path);
}

bool MainForm::saveGenerationStepsTo(const std::string& path) {
  if (!generation_) return false;
  const std::string text = generationScript(*generation_);
  const FileResult saved =
      replaceFile(path, [&text](ByteSink& sink) { return sink.write(text.data(), text.size()); });
  if (!saved.ok) reportSaveFailure(platform_, path, saved);
  return saved.ok;
}

void MainForm::togglePlayOnGenerate() {
  playOnGenerate_ = !playOnGenerate_;
  platform_.settings().setFlag("playOnGenerate", playOnGenerate_);
}

}  // namespace marivel
