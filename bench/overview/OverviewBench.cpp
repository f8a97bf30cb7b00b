// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The overview redraw on noisy sounds up to the longest one (10 s at 44100 per second),
// against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>

#include "overview/IndexedBitmap.h"
#include "overview/Overview.h"

namespace marivel {
namespace {

// Times the drawing of an overview from pseudo-random sounds in 16 and 8 bits, with a memcpy of
// the longest 16-bit sound as the yardstick. Sound, bitmap and image are made before the timed
// loop, so only the drawing or the copy is measured. The fixed seed gives the same bytes in every
// run; a block size of 2 selects the 16-bit format and any other value the 8-bit one.
SoundSlot noisySound(std::int32_t samples, std::uint16_t blockAlign) {
  ByteBlock bytes(std::size_t(samples) * blockAlign);
  std::mt19937 random(7);
  for (std::uint8_t& b : bytes) b = std::uint8_t(random());
  return SoundSlot(blockAlign == 2 ? WaveFormat{1, 1, 44100, 88200, 2, 16, 0}
                                   : WaveFormat{1, 1, 44100, 44100, 1, 8, 0},
                   std::move(bytes));
}

void redraw(benchmark::State& state, std::uint16_t blockAlign) {
  const SoundSlot sound = noisySound(std::int32_t(state.range(0)), blockAlign);
  IndexedBitmap bitmap;
  bitmap.setWidth(417);
  bitmap.setHeight(105);
  RgbImage image(417, 105, White);
  for (auto _ : state) {
    drawOverview(sound, 1.7320508f, bitmap, image);
    benchmark::DoNotOptimize(image.pixels());
  }
  // Items are samples, so the 8-bit and 16-bit rates compare directly although their byte counts
  // differ.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Overview16Bit(benchmark::State& state) { redraw(state, 2); }
void BM_Overview8Bit(benchmark::State& state) { redraw(state, 1); }

void BM_CopyOfTheBytes(benchmark::State& state) {
  const SoundSlot sound = noisySound(std::int32_t(state.range(0)), 2);
  ByteBlock copy(sound.bytes()->size());
  for (auto _ : state) {
    std::memcpy(copy.data(), sound.data(), copy.size());
    benchmark::DoNotOptimize(copy.data());
    // Nothing reads the copy, so this makes the compiler treat its bytes as used and keep the
    // memcpy in each iteration.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(copy.size()));
}

BENCHMARK(BM_Overview16Bit)
    ->Arg(11025)
    ->Arg(55125)
    ->Arg(110250)
    ->Arg(220500)
    ->Arg(441000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Overview8Bit)->Arg(11025)->Arg(441000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyOfTheBytes)->Arg(441000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace marivel
