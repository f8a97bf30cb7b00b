// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/WaveReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "wavefile/FreshBlock.h"
#include "wavefile/ReadOnlyFile.h"

namespace marivel {

namespace {

// At most this many seconds of samples are kept, by the declared bytes per second.
constexpr std::uint64_t MaxSeconds = 10;

std::uint16_t get16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

std::uint32_t get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

bool isId(const std::uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

class MemorySource final : public ByteSource {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t size() const override { return size_; }
  bool readAt(std::uint64_t offset, void* out, std::size_t size) override {
    if (offset > size_ || size > size_ - offset) return false;
    if (size > 0) std::memcpy(out, data_ + offset, size);
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// An open regular file, closed on every path; its size is taken once at the start.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::string& path) : file_(path) {}

  bool isOpen() const { return file_.isOpen(); }
  std::uint64_t size() const override { return file_.size(); }
  bool readAt(std::uint64_t offset, void* out, std::size_t size) override {
    if (offset > file_.size() || size > file_.size() - offset) return false;
    auto* p = static_cast<std::uint8_t*>(out);
    while (size > 0) {
      const ssize_t n = ::pread(file_.descriptor(), p, size, off_t(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;  // an error, or the file became shorter meanwhile
      p += n;
      offset += std::uint64_t(n);
      size -= std::size_t(n);
    }
    return true;
  }

 private:
  const ReadOnlyFile file_;
};

WaveFormat formatFrom(const std::uint8_t* p) {
  WaveFormat format;
  format.wFormatTag = get16(p);
  format.nChannels = get16(p + 2);
  format.nSamplesPerSec = get32(p + 4);
  format.nAvgBytesPerSec = get32(p + 8);
  format.nBlockAlign = get16(p + 12);
  format.wBitsPerSample = get16(p + 14);
  format.cbSize = 0;
  return format;
}

// The samples of a data chunk of declaredSize bytes at offset; result holds the accepted
// format. Any failure leaves no bytes behind.
void readSamples(ByteSource& source, std::uint64_t offset, std::uint32_t declaredSize,
                 WaveReadResult& result) {
  const WaveFormat& format = result.format;
  const std::uint64_t kept =
      std::min<std::uint64_t>(declaredSize, MaxSeconds * format.nAvgBytesPerSec);
  // A block align or rate of 0 leaves no sample count or duration; a byte count beyond
  // 32 bits cannot be held; fewer bytes than kept means the file ends early.
  if (format.nBlockAlign == 0 || format.nSamplesPerSec == 0 ||
      kept > std::uint64_t(std::numeric_limits<std::int32_t>::max()) ||
      kept > source.size() - offset) {
    return;
  }
  // No memory for the samples is no failure of the file: std::bad_alloc goes to the caller,
  // which says so.
  reserveForWriting(result.bytes, std::size_t(kept));
  result.bytes.resize(std::size_t(kept));
  if (!source.readAt(offset, result.bytes.data(), result.bytes.size())) {
    result.bytes = {};
    return;
  }
  result.sampleCount = std::int32_t(kept / format.nBlockAlign);
  result.duration = durationOf(result.sampleCount, format.nSamplesPerSec);
  result.status = WaveReadStatus::Loaded;
}

}  // namespace

WaveReadResult readWave(ByteSource& source) {
  WaveReadResult result;
  std::uint8_t header[12];
  if (!source.readAt(0, header, sizeof header)) return result;
  if (!isId(header, "RIFF") || !isId(header + 8, "WAVE")) {
    result.status = WaveReadStatus::NotWave;
    return result;
  }
  // Every pass moves on by at least the 8 bytes of a chunk header, so the walk ends at the
  // end of the source at the latest.
  std::uint64_t offset = sizeof header;
  for (;;) {
    std::uint8_t chunk[8];
    if (!source.readAt(offset, chunk, sizeof chunk)) return result;
    const std::uint32_t size = get32(chunk + 4);
    offset += sizeof chunk;
    if (isId(chunk, "fmt ") && !result.formatAccepted) {
      std::uint8_t fields[16];
      // A format chunk too short for its fields is broken.
      if (size < sizeof fields || !source.readAt(offset, fields, sizeof fields)) return result;
      result.format = formatFrom(fields);
      if (result.format.wFormatTag != 1 || result.format.nChannels != 1) {
        result.status = WaveReadStatus::UnsupportedFormat;
        return result;
      }
      result.formatAccepted = true;
    } else if (isId(chunk, "data")) {
      // Samples of a format not yet known cannot be taken.
      if (!result.formatAccepted) {
        result.status = WaveReadStatus::UnsupportedFormat;
        return result;
      }
      readSamples(source, offset, size, result);
      return result;
    }
    offset += std::uint64_t(size) + (size & 1u);
  }
}

WaveReadResult readWave(const std::uint8_t* data, std::size_t size) {
  MemorySource source(data, size);
  return readWave(source);
}

WaveReadResult readWaveFile(const std::string& path) {
  FileSource source(path);
  if (!source.isOpen()) return {};
  return readWave(source);
}

}  // namespace marivel
