// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "operations/Generation.h"

namespace marivel {

// A category as the menu, the history and scripts name it.
struct CategoryNames {
  SoundCategory category;
  std::string_view word;      // the generate verb's word: "coin"
  std::string_view name;      // Japanese: "コイン"
  std::string_view undoName;  // Japanese: "コインを生成"
};
const CategoryNames& categoryNames(SoundCategory category);
std::optional<SoundCategory> categoryNamed(std::string_view word);

// The last generation: what it was drawn from and the steps it took.
struct LastGeneration {
  GenerationParams params;
  std::uint32_t seed = 0;
  bool variation = false;  // made by mutate from the generation before
  GenerationSteps steps;
};

// The radio button of the mode that makes a generation's edit ("H1").
std::string_view modeIdOf(GenerationEdit edit);

// The marivel-batch script of the steps: run from a fresh start, it makes the same sound.
std::string generationScript(const LastGeneration& generation);

}  // namespace marivel
