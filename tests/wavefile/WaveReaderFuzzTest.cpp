// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Mutated and truncated files from a fixed seed: whatever the bytes, the reader gives one of
// its outcomes and keeps to the bytes it was given (run under AddressSanitizer to see reads
// outside the buffer).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "WaveBytes.h"
#include "wavefile/WaveReader.h"

namespace marivel::testing {
namespace {

std::vector<Bytes> seedFiles() {
  return {
      riffFile({pcmFmt(11025, 1, 8), dataChunk(pattern(301))}),
      riffFile({pcmFmt(22050, 2, 16),
                {"LIST", pattern(30)},
                {"fact", {0, 1, 0, 0}},
                dataChunk(pattern(400))}),
      riffFile({{"JUNK", pattern(7)},
                fmtChunk(1, 1, 44100, 44100, 1, 8, {0, 0}),
                dataChunk(pattern(64))}),
      riffFile({fmtChunk(1, 1, 8000, 3, 1, 8), dataChunk(pattern(90))}),  // capped at 30
  };
}

void put32(Bytes& file, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4 && at + i < file.size(); ++i)
    file[at + i] = std::uint8_t(v >> (8 * i));
}

void mutate(Bytes& file, std::mt19937& random) {
  const auto below = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
  static constexpr std::uint32_t edges[] = {0, 1, 15, 16, 17, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  switch (random() % 4) {
    case 0:  // one byte
      if (!file.empty()) file[below(file.size())] = std::uint8_t(random());
      break;
    case 1:  // a size or count field, most often in the headers near the start
      put32(file, below(std::min<std::size_t>(file.size(), random() % 2 ? 64 : 4096)),
            random() % 3 ? edges[random() % std::size(edges)] : std::uint32_t(random()));
      break;
    case 2:  // cut short
      file.resize(below(file.size() + 1));
      break;
    default: {  // a slice of the file repeated elsewhere
      const std::size_t from = below(file.size()), length = below(file.size() - from + 1);
      const Bytes slice(file.begin() + std::ptrdiff_t(from),
                        file.begin() + std::ptrdiff_t(from + length));
      file.insert(file.begin() + std::ptrdiff_t(below(file.size() + 1)), slice.begin(),
                  slice.end());
    }
  }
}

TEST(WaveReaderFuzz, EveryFileGivesAnOutcomeWithinItsBytes) {
  std::mt19937 random(0x4D617269);
  const std::vector<Bytes> seeds = seedFiles();
  for (int i = 0; i < 5000; ++i) {
    Bytes file = seeds[random() % seeds.size()];
    for (unsigned n = 1 + random() % 4; n > 0; --n) mutate(file, random);
    // A block of exactly the file's size, so that a read past its end is caught.
    const auto exact = std::make_unique<std::uint8_t[]>(file.size());
    std::copy(file.begin(), file.end(), exact.get());
    const WaveReadResult read = readWave(exact.get(), file.size());
    switch (read.status) {
      case WaveReadStatus::Loaded:
        ASSERT_TRUE(read.formatAccepted) << i;
        ASSERT_EQ(read.format.wFormatTag, 1) << i;
        ASSERT_EQ(read.format.nChannels, 1) << i;
        ASSERT_NE(read.format.nBlockAlign, 0) << i;
        ASSERT_NE(read.format.nSamplesPerSec, 0u) << i;
        ASSERT_LE(read.bytes.size(), file.size()) << i;
        ASSERT_LE(read.bytes.size(), 10ull * read.format.nAvgBytesPerSec) << i;
        ASSERT_EQ(read.sampleCount, read.byteCount() / read.format.nBlockAlign) << i;
        break;
      case WaveReadStatus::NotWave:
        ASSERT_FALSE(read.formatAccepted) << i;
        [[fallthrough]];
      case WaveReadStatus::UnsupportedFormat:
      case WaveReadStatus::OpenFailed:
        ASSERT_TRUE(read.bytes.empty()) << i;
        break;
      default:
        FAIL() << "no such outcome in case " << i;
    }
  }
}

}  // namespace
}  // namespace marivel::testing
