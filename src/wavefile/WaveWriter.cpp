// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/WaveWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/UiText.h"

namespace marivel {

namespace {

void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

std::string describeErrno(const std::string& what, const std::string& path, int error) {
  return what + ": " + path + ": " + std::strerror(error);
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
  std::vector<std::uint8_t>& out_;
};

// A file descriptor sink that remembers the first errno.
class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool write(const void* data, std::size_t size) override {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
      const ssize_t n = ::write(fd_, p, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return false;
      }
      p += n;
      size -= std::size_t(n);
    }
    return true;
  }
  int error() const { return error_ != 0 ? error_ : EIO; }

 private:
  int fd_;
  int error_ = 0;
};

}  // namespace

bool writeWave(ByteSink& sink, const WaveFormat& format, const std::uint8_t* bytes,
               std::uint32_t byteCount) {
  const std::uint32_t pad = byteCount & 1u;
  std::uint8_t header[44];
  std::memcpy(header, "RIFF", 4);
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
  if (byteCount > 0 && !sink.write(bytes, byteCount)) return false;
  const std::uint8_t zero = 0;
  return pad == 0 || sink.write(&zero, 1);
}

std::vector<std::uint8_t> encodeWave(const WaveFormat& format, const std::uint8_t* bytes,
                                     std::uint32_t byteCount) {
  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(waveFileSize(byteCount)));
  MemorySink sink(out);
  writeWave(sink, format, bytes, byteCount);
  return out;
}

FileResult writeWaveFile(const std::string& path, const WaveFormat& format,
                         const std::uint8_t* bytes, std::uint32_t byteCount) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return {false, describeErrno(uiString("書き込めません"), path, errno)};
  FdSink sink(fd);
  const bool written = writeWave(sink, format, bytes, byteCount);
  const int writeError = written ? 0 : sink.error();
  const bool closed = ::close(fd) == 0;
  if (!written) return {false, describeErrno(uiString("書き込めません"), path, writeError)};
  if (!closed) return {false, describeErrno(uiString("書き込めません"), path, errno)};
  return {};
}

FileResult replaceFileWithCopy(const std::string& source, const std::string& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return {false, describeErrno(uiString("読み込めません"), source, errno)};
  std::string temporary = target + ".XXXXXX";
  const int out = ::mkstemp(temporary.data());
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return {false, describeErrno(uiString("書き込めません"), target, error)};
  }
  FdSink sink(out);
  int error = 0;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    if (!sink.write(buffer, std::size_t(n))) {
      error = sink.error();
      break;
    }
  }
  ::close(in);
  // A saved file gets the usual permissions of a new file, not mkstemp's private 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (error == 0 && ::fchmod(out, 0666 & ~mask) != 0) error = errno;
  if (error == 0 && ::fsync(out) != 0) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return {false, describeErrno(uiString("保存できません"), target, error)};
  }
  return {};
}

}  // namespace marivel
