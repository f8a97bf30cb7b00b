// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// A typed tone of one second at 44100 per second, 16 bits, for each wave, constant and
// gliding exponentially, with the default ramps.
#include <benchmark/benchmark.h>

#include "operations/Tone.h"

namespace marivel {
namespace {

void oneSecondTone(benchmark::State& state) {
  ToneRequest r;
  r.wave = ToneWave(state.range(0));
  r.glide = state.range(1) != 0 ? ToneGlide::Exponential : ToneGlide::Linear;
  r.startHz = 2000;
  r.endHz = state.range(1) != 0 ? 500 : 2000;
  r.milliseconds = 1000;
  for (auto _ : state) benchmark::DoNotOptimize(makeTone(r));
  state.SetLabel(std::string(toneWaveName(r.wave)) + (state.range(1) != 0 ? " exp" : " constant"));
}
BENCHMARK(oneSecondTone)
    ->ArgsProduct({{int(ToneWave::Sine), int(ToneWave::Square), int(ToneWave::Saw),
                    int(ToneWave::Triangle), int(ToneWave::Noise)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marivel
