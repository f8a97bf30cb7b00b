// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The detail view on the longest sound (10 s at 44100 per second, 16 bits): its summary,
// made once per sound; the drawing data (each column's lowest and highest sample) and the
// whole picture of an 800-pixel view at every zoom; the sonogram and its picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "detail/SampleSummary.h"
#include "detail/Sonogram.h"
#include "detail/WaveformView.h"
#include "wavefile/SampleCodec.h"

namespace marivel {
namespace {

constexpr std::int32_t Samples = 441000;
constexpr int Columns = 800;

// A rising tone with noise over it.
const SoundSlot& longSound() {
  static const SoundSlot sound = [] {
    ByteBlock bytes(std::size_t(Samples) * 2);
    std::mt19937 random(3);
    for (std::int32_t i = 0; i < Samples; ++i) {
      const double t = i / 44100.0;
      const double tone = 12000 * std::sin(2 * std::numbers::pi * (100 * t + 400 * t * t));
      writeSigned16(&bytes[std::size_t(i) * 2], std::int32_t(tone) + int(random() % 2001) - 1000);
    }
    return SoundSlot(WaveFormat{1, 1, 44100, 88200, 2, 16, 0}, std::move(bytes));
  }();
  return sound;
}

const SampleSummary& summary() {
  static const SampleSummary made(longSound());
  return made;
}

// The zooms: the whole sound, a second, 10 ms, and 16 samples, from the middle.
ViewSpan spanOf(std::int64_t count) { return {(Samples - count) / 2, count}; }

void BM_Summary(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SampleSummary(longSound()).size());
}

void BM_ColumnRanges(benchmark::State& state) {
  const ViewSpan span = spanOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(columnRanges(summary(), span, Columns).data());
}

void BM_WaveformPicture(benchmark::State& state) {
  const ViewSpan span = spanOf(state.range(0));
  RgbImage picture(Columns, 240);
  for (auto _ : state) {
    drawWaveform(summary(), span, picture);
    benchmark::DoNotOptimize(picture.pixels());
  }
}

void BM_Sonogram(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Sonogram(summary(), int(state.range(0))).frames());
}

void BM_SonogramPicture(benchmark::State& state) {
  static const Sonogram sonogram(summary(), 1024);
  const ViewSpan span = spanOf(state.range(0));
  RgbImage picture(Columns, 240);
  for (auto _ : state) {
    drawSonogram(sonogram, 44100, span, picture);
    benchmark::DoNotOptimize(picture.pixels());
  }
}

BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnRanges)
    ->Arg(Samples)
    ->Arg(44100)
    ->Arg(441)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaveformPicture)
    ->Arg(Samples)
    ->Arg(44100)
    ->Arg(441)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sonogram)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SonogramPicture)->Arg(Samples)->Arg(441)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace marivel
