// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/WaveWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace marivel {

namespace {

// Lays out a sound as a 44-byte header, the sample bytes and, after an odd count, one pad byte,
// and passes them in that order to a ByteSink. writeWave alone knows the layout; encodeWave gives
// it a sink that appends to a vector, writeWaveFile one over a descriptor that it opens and closes
// itself. The put helpers store integers low byte first, whatever the machine's byte order.
void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(std::vector<std::uint8_t>& out) : out_(out) {}
  bool write(const void* data, std::size_t size) override {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
    return true;
  }

 private:
  // The caller's vector, which must outlive the sink.
  std::vector<std::uint8_t>& out_;
};

}  // namespace

bool writeWave(ByteSink& sink, const WaveFormat& format, const std::uint8_t* bytes,
               std::uint32_t byteCount) {
  const std::uint32_t pad = byteCount & 1u;
  std::uint8_t header[44];
  std::memcpy(header, "RIFF", 4);
  // Counts what follows the first 8 bytes, pad included: 5 sample bytes give 36 + 5 + 1 = 42 in a
  // file of 50 bytes, while the data size stays 5.
  put32(header + 4, 36u + byteCount + pad);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  put32(header + 16, 16);
  put16(header + 20, format.wFormatTag);
  put16(header + 22, format.nChannels);
  put32(header + 24, format.nSamplesPerSec);
  put32(header + 28, format.nAvgBytesPerSec);
  put16(header + 32, format.nBlockAlign);
  put16(header + 34, format.wBitsPerSample);
  std::memcpy(header + 36, "data", 4);
  put32(header + 40, byteCount);
  if (!sink.write(header, sizeof header)) return false;
  // With a count of 0 bytes is never used, so it may be null.
  if (byteCount > 0 && !sink.write(bytes, byteCount)) return false;
  const std::uint8_t zero = 0;
  return pad == 0 || sink.write(&zero, 1);
}

std::vector<std::uint8_t> encodeWave(const WaveFormat& format, const std::uint8_t* bytes,
                                     std::uint32_t byteCount) {
  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(waveFileSize(byteCount)));
  MemorySink sink(out);
  // The result needs no check: MemorySink never returns false, and a failed allocation throws.
  writeWave(sink, format, bytes, byteCount);
  return out;
}

FileResult writeWaveFile(const std::string& path, const WaveFormat& format,
                         const std::uint8_t* bytes, std::uint32_t byteCount) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FileResult::failed(FileStep::Create, path, errno);
  FileDescriptorSink sink(fd);
  const bool written = writeWave(sink, format, bytes, byteCount);
  const int writeError = written ? 0 : sink.error();
  // Closed on both paths, after the sink's error has been saved. A failed close also fails the
  // write, since the system may report a delayed write error only there. Whatever was written
  // before a failure stays at path.
  const bool closed = ::close(fd) == 0;
  if (!written) return FileResult::failed(FileStep::Write, path, writeError);
  if (!closed) return FileResult::failed(FileStep::Write, path, errno);
  return {};
}

}  // namespace marivel
