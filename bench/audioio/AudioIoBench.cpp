// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Import of 10 seconds of 48 kHz stereo float (mixed, resampled to 44100, 16 bits) and
// export of the largest sound (10 seconds, 44100 Hz, 16 bits) to FLAC, WAV and Ogg.
// compare-with-sox.sh times the same jobs as whole processes next to sox.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "audioio/SoundExport.h"
#include "audioio/SoundImport.h"
#include "support/SoundFiles.h"

namespace marivel {
namespace {

struct Fixture {
  Fixture() {
    char pattern[] = "/tmp/marivel-bench-XXXXXX";
    dir = ::mkdtemp(pattern);
    source = dir + "/take.wav";
    testing::writeSoundFile(source, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000,
                            testing::frames(10 * 48000, 2, [](std::size_t f, int channel) {
                              return testing::sine(channel == 0 ? 440 : 660, 48000, f);
                            }));
    largest = importSoundFile(source).sound;
  }
  ~Fixture() {
    for (const char* name : {"/take.wav", "/out"}) ::unlink((dir + name).c_str());
    ::rmdir(dir.c_str());
  }
  std::string dir, source;
  ImportedSound largest;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Import10sStereoFloat48k(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    ImportResult result = importSoundFile(f.source);
    if (result.sound.sampleCount != 441000) state.SkipWithError("wrong length");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_Import10sStereoFloat48k)->Unit(benchmark::kMillisecond);

void BM_ExportLargestSound(benchmark::State& state) {
  Fixture& f = fixture();
  ExportSettings settings;
  settings.format = ExportFormat(state.range(0));
  state.SetLabel(std::string(exportFormatName(settings.format)));
  const std::string out = f.dir + "/out";
  for (auto _ : state) {
    const ExportResult result =
        exportSound(out, f.largest.format, f.largest.bytes.data(), f.largest.sampleCount, settings);
    if (!result.ok()) state.SkipWithError("export failed");
  }
}
BENCHMARK(BM_ExportLargestSound)
    ->Arg(int(ExportFormat::Flac))
    ->Arg(int(ExportFormat::Wav))
    ->Arg(int(ExportFormat::Ogg))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marivel
