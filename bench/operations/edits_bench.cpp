// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Each curve-driven edit and each edit of the selection that the menu makes, over the whole of
// the largest sound (10 seconds, 16 bits, 44100 per second), without the scratch write, next
// to a plain copy of the same bytes. Mixing includes reading its 10-second file, of the same
// rate or of 48000 per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "document/SoundDocument.h"
#include "operations/CurveEdits.h"
#include "operations/NoiseGenerator.h"
#include "operations/RangeEdits.h"
#include "wavefile/WaveReader.h"
#include "wavefile/WaveWriter.h"

namespace marivel {
namespace {

constexpr WaveFormat Format{1, 1, 44100, 88200, 2, 16, 0};
constexpr std::int32_t Samples = 441000;

SoundSlot noisySound(std::uint32_t seed, const WaveFormat& format = Format) {
  ByteBlock bytes(2 * 10 * std::size_t(format.nSamplesPerSec));
  for (std::uint8_t& byte : bytes) {
    seed = seed * 1664525u + 1013904223u;
    byte = std::uint8_t(seed >> 24);
  }
  return SoundSlot(format, std::move(bytes));
}

struct Fixture {
  Fixture() : current(noisySound(1)) {
    // One period of a sine over the points, repeated every 10 ms.
    inputs.curve.PointCount = 40;
    for (int i = 0; i < 40; ++i) {
      inputs.curve.Points[i] = std::uint8_t(std::lround(49.5 + 49.5 * std::sin(i * 0.15708)));
    }
    inputs.period = 0.01f;
    inputs.selStart = 1;
    inputs.selEnd = Samples;
    char pattern[] = "/tmp/marivel-bench-XXXXXX";
    dir = ::mkdtemp(pattern);
    for (const std::uint32_t rate : {44100u, 48000u}) {
      const WaveFormat format{1, 1, rate, 2 * rate, 2, 16, 0};
      const std::string path = mixPath(rate);
      const SoundSlot mixing = noisySound(2, format);
      const FileResult written =
          writeWaveFile(path, format, mixing.data(), std::uint32_t(mixing.byteCount()));
      if (!written.ok) std::abort();
    }
  }
  ~Fixture() {
    for (const std::uint32_t rate : {44100u, 48000u}) ::unlink(mixPath(rate).c_str());
    ::rmdir(dir.c_str());
  }
  std::string mixPath(std::uint32_t rate) const {
    return dir + "/mix" + std::to_string(rate) + ".wav";
  }
  SoundSlot current;
  CurveEditInputs inputs;
  std::string dir;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_PlainCopy(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(copyOfSound(f.current));
}

void BM_Waveform(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(waveformEdit(f.current, f.inputs, 80));
}

void BM_Volume(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(volumeEdit(f.current, f.inputs));
}

// The curve a right click fills at one level, as bench/compare's volume job draws it.
void BM_VolumeOnAFlatCurve(benchmark::State& state) {
  const Fixture& f = fixture();
  CurveEditInputs flat = f.inputs;
  flat.curve.Points.fill(25);
  for (auto _ : state) benchmark::DoNotOptimize(volumeEdit(f.current, flat));
}

void BM_Noise(benchmark::State& state) {
  const Fixture& f = fixture();
  NoiseGenerator noise;
  for (auto _ : state) benchmark::DoNotOptimize(noiseEdit(f.current, f.inputs, noise));
}

void BM_Pitch(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(pitchEdit(f.current, f.inputs));
}

void BM_Delete(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(deleteEdit(f.current, Samples / 4, Samples / 2));
  }
}

void BM_MixIncludingTheRead(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    WaveReadResult read = readWaveFile(f.mixPath(std::uint32_t(state.range(0))));
    if (read.status != WaveReadStatus::Loaded) std::abort();
    const SoundSlot mixing(read.format, std::move(read.bytes));
    benchmark::DoNotOptimize(mixEdit(f.current, f.inputs, mixing));
  }
}

// An edit of the selection over the whole sound.
template <SoundSlot (*Edit)(const SoundSlot&, std::int32_t, std::int32_t)>
void BM_RangeEdit(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(Edit(f.current, 1, Samples));
}

// A fade of one shape over the whole sound; in (0) or out (1) as the first argument, the
// shape as the second.
void BM_Fade(benchmark::State& state) {
  const Fixture& f = fixture();
  const auto edit = state.range(0) == 0 ? fadeInEdit : fadeOutEdit;
  const auto shape = FadeShape(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(edit(f.current, 1, Samples, shape));
}

// The count of the samples at full scale that follows every Test and Apply.
void BM_FullScaleCount(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(fullScaleSamples(f.current));
}

// A second of silence before the first sample of a sound of 9 seconds.
void BM_InsertSilence(benchmark::State& state) {
  const Fixture& f = fixture();
  const SoundSlot shorter = deleteEdit(f.current, 1, 44100);
  for (auto _ : state) benchmark::DoNotOptimize(insertSilenceEdit(shorter, 1, 1000));
}

// A cut of the whole sound as the menu makes it: the WAV file for the clipboard, then the
// deletion.
void BM_CutWholeSound(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        encodeWave(Format, f.current.data(), std::uint32_t(f.current.byteCount())));
    benchmark::DoNotOptimize(deleteEdit(f.current, 1, Samples));
  }
}

// A paste of a whole sound's WAV file over the whole sound: the read, then the paste.
void BM_PasteWholeSound(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::vector<std::uint8_t> wave =
      encodeWave(Format, f.current.data(), std::uint32_t(f.current.byteCount()));
  for (auto _ : state) {
    WaveReadResult read = readWave(wave.data(), wave.size());
    if (read.status != WaveReadStatus::Loaded) std::abort();
    const SoundSlot pasted(read.format, std::move(read.bytes));
    benchmark::DoNotOptimize(pasteEdit(f.current, 1, Samples, pasted));
  }
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Waveform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Volume)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolumeOnAFlatCurve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Noise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixIncludingTheRead)
    ->ArgName("from")
    ->Arg(44100)
    ->Arg(48000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeEdit<trimEdit>)->Name("BM_Trim")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeEdit<silenceEdit>)->Name("BM_Silence")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeEdit<reverseEdit>)->Name("BM_Reverse")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeEdit<invertEdit>)->Name("BM_Invert")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fade)
    ->ArgNames({"out", "shape"})
    ->ArgsProduct({{0, 1},
                   {int(FadeShape::Linear), int(FadeShape::Exponential), int(FadeShape::SCurve)}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScaleCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeEdit<dcOffsetEdit>)->Name("BM_DcOffset")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeEdit<deleteEdit>)->Name("BM_DeleteAll")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSilence)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutWholeSound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteWholeSound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marivel
