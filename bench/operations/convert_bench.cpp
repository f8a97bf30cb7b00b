// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

#include "operations/FormatConversion.h"

namespace {

using marivel::SoundSlot;

// The largest sound the program holds: ten seconds' worth of 16-bit samples at 44100 per
// second, a busy signal so that no neighbours are equal; at another rate, an opened file's.
SoundSlot largestSound(std::uint32_t rate) {
  marivel::ByteBlock bytes(882000);
  std::uint32_t state = 1;
  for (std::uint8_t& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = std::uint8_t(state >> 24);
  }
  return SoundSlot({1, 1, rate, 2 * rate, 2, 16, 0}, std::move(bytes));
}

void BM_ConvertLargest(benchmark::State& state) {
  const SoundSlot source = largestSound(std::uint32_t(state.range(2)));
  const auto rate = std::uint32_t(state.range(0));
  const bool sixteenBit = state.range(1) != 0;
  for (auto _ : state) {
    SoundSlot result = marivel::convertFormat(source, rate, sixteenBit);
    benchmark::DoNotOptimize(result.bytes()->data());
  }
  state.SetItemsProcessed(state.iterations() *
                          std::int64_t(float((long double)rate / source.format().nSamplesPerSec) *
                                       source.sampleCount()));
}

// From 44100 the ratios are powers of two; from 48000 their reciprocals are inexact.
BENCHMARK(BM_ConvertLargest)
    ->ArgNames({"rate", "16bit", "from"})
    ->ArgsProduct({{11025, 22050, 44100}, {0, 1}, {44100, 48000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
