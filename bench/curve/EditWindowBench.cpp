// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Drawing the edit window: one point while the user draws, and the whole window.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "curve/EditWindow.h"

namespace marivel {
namespace {

EditCurve variedCurve(int count) {
  EditCurve curve;
  curve.PointCount = std::uint8_t(count);
  for (int i = 0; i < count; ++i) curve.Points[i] = std::uint8_t((i * 37 + 11) % 100);
  return curve;
}

RgbImage busyOverview() {
  RgbImage overview(417, 105, White);
  for (int y = 0; y < 105; ++y) {
    for (int x = 0; x < 417; ++x) overview.setPixel(x, y, rgb(std::uint8_t(x), std::uint8_t(y), 0));
  }
  return overview;
}

// A move while drawing: one point gets a new value, two segments are redrawn.
void BM_PointChange(benchmark::State& state) {
  EditCurve curve = variedCurve(int(state.range(0)));
  RgbImage image(EditWindowWidth, EditWindowHeight);
  drawEditWindow(image, curve, nullptr);
  int step = 0;
  for (auto _ : state) {
    const int p = step % curve.PointCount;
    drawPointChange(image, curve, p, std::uint8_t((step * 7) % 100));
    benchmark::DoNotOptimize(image.pixels());
    ++step;
  }
}
BENCHMARK(BM_PointChange)->Arg(40)->Arg(2)->Arg(255);

void BM_FullRedraw(benchmark::State& state) {
  const EditCurve curve = variedCurve(int(state.range(0)));
  RgbImage image(EditWindowWidth, EditWindowHeight);
  for (auto _ : state) {
    drawEditWindow(image, curve, nullptr);
    benchmark::DoNotOptimize(image.pixels());
  }
}
BENCHMARK(BM_FullRedraw)->Arg(40)->Arg(255);

// Arg 0: the selection is shorter than a period (black fill, partial copy); arg 1: one
// period of a selection spread over the whole window.
void BM_FullRedrawWithOverlay(benchmark::State& state) {
  const EditCurve curve = variedCurve(40);
  const RgbImage overview = busyOverview();
  const OverlaySource overlay = state.range(0) == 0 ? OverlaySource{&overview, 0, 416, 0.5f, 1.0f}
                                                    : OverlaySource{&overview, 0, 416, 1.0f, 0.75f};
  RgbImage image(EditWindowWidth, EditWindowHeight);
  for (auto _ : state) {
    drawEditWindow(image, curve, &overlay);
    benchmark::DoNotOptimize(image.pixels());
  }
}
BENCHMARK(BM_FullRedrawWithOverlay)->Arg(0)->Arg(1);

}  // namespace
}  // namespace marivel
