// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Writing and reading a 10-second 16-bit file, next to a plain write and read of the same
// bytes, which is the floor the wave file code should stay near.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "wavefile/WaveReader.h"
#include "wavefile/WaveWriter.h"

namespace marivel {
namespace {

// Compares the WAV writer and reader with bare system calls on a file of the same size. The
// benchmarks share one fixture, which holds the samples, their encoded file and a single path in a
// temporary directory. Each reading benchmark first writes that path itself, outside the timed
// loop, so it does not depend on a writing benchmark having run.
constexpr WaveFormat Format{1, 1, 44100, 88200, 2, 16, 0};
constexpr std::uint32_t ByteCount = 10 * 88200;

struct Fixture {
  Fixture() {
    char pattern[] = "/tmp/marivel-bench-XXXXXX";
    dir = ::mkdtemp(pattern);
    path = dir + "/ten.wav";
    samples.resize(ByteCount);
    // The product is cut to its low byte: i = 9 gives 279, stored as 23. The pattern repeats every
    // 256 bytes.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::uint8_t(i * 31);
    file = encodeWave(Format, samples.data(), ByteCount);
  }
  ~Fixture() {
    ::unlink(path.c_str());
    ::rmdir(dir.c_str());
  }
  std::string dir, path;
  std::vector<std::uint8_t> samples, file;
};

Fixture& fixture() {
  // Built on first use and destroyed at normal exit, which removes the file and its directory;
  // std::abort() skips that.
  static Fixture f;
  return f;
}

void plainWrite(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A short write counts as a failure too, since the whole size must be written by one call.
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::abort();
  ::close(fd);
}

std::vector<std::uint8_t> plainRead(const std::string& path, std::size_t size) {
  // The vector zeroes its bytes before the read overwrites them, and BM_PlainRead times that as
  // well.
  std::vector<std::uint8_t> bytes(size);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::read(fd, bytes.data(), size) != ssize_t(size)) std::abort();
  ::close(fd);
  return bytes;
}

void BM_PlainWrite(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) plainWrite(f.path, f.file);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.file.size()));
}

void BM_WriteWaveFile(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    if (!writeWaveFile(f.path, Format, f.samples.data(), ByteCount).ok) std::abort();
  }
  // Counts the encoded file rather than the samples passed in, so the rate has the same basis as
  // the plain write.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.file.size()));
}

void BM_PlainRead(benchmark::State& state) {
  Fixture& f = fixture();
  plainWrite(f.path, f.file);
  for (auto _ : state) benchmark::DoNotOptimize(plainRead(f.path, f.file.size()));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.file.size()));
}

void BM_ReadWaveFile(benchmark::State& state) {
  Fixture& f = fixture();
  plainWrite(f.path, f.file);
  for (auto _ : state) {
    WaveReadResult read = readWaveFile(f.path);
    if (read.status != WaveReadStatus::Loaded) std::abort();
    benchmark::DoNotOptimize(read.bytes.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f.file.size()));
}

BENCHMARK(BM_PlainWrite);
BENCHMARK(BM_WriteWaveFile);
BENCHMARK(BM_PlainRead);
BENCHMARK(BM_ReadWaveFile);

}  // namespace
}  // namespace marivel
