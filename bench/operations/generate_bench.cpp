// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// A generated sound of each category at 44100 per second and 16 bits, from its settings to
// its samples, in process (no Apply, no scratch write): at the length its seed gives, and with
// the length bar at one second (the work of 1 s before its pitch edits, which make an
// explosion or a hit longer and a laser shorter).
#include <benchmark/benchmark.h>

#include "operations/Generation.h"

namespace marivel {
namespace {

void generate(benchmark::State& state) {
  const auto category = SoundCategory(state.range(0));
  GenerationParams params = drawGeneration(category, 1);
  if (state.range(1) != 0) params.settings[std::size_t(GenerationSetting::Length)] = 10;
  double seconds = 0;
  for (auto _ : state) {
    SoundSlot sound = runGeneration(generationSteps(params, 44100, true));
    seconds = sound.duration();
    benchmark::DoNotOptimize(sound.data());
  }
  state.counters["seconds"] = seconds;
}

BENCHMARK(generate)
    ->ArgNames({"category", "oneSecond"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, SoundCategoryCount - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marivel
