// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace marivel {

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
  // Without waiting: opening a named pipe for reading would wait for a writer. Nor does a
  // terminal in its place become the program's own.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    failure_.errorNumber = errno;
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    failure_.errorNumber = errno;
  } else if (!S_ISREG(info.st_mode)) {
    failure_.refusal = ReadRefusal::NotRegularFile;
  } else {
    // Reads of a regular file never wait on others; its readers get it as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = std::uint64_t(info.st_size);
    return;
  }
  ::close(fd);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

FileBytes readWholeFile(const std::string& path, std::size_t maxBytes) {
  FileBytes result;
  const ReadOnlyFile file(path);
  if (!file.isOpen()) {
    result.failure = file.failure();
    return result;
  }
  if (file.size() > maxBytes) {
    result.failure.refusal = ReadRefusal::TooLarge;
    return result;
  }
  // Up to the end, also when the file has grown since it was opened: a byte beyond
  // maxBytes tells that it is too large.
  std::string& bytes = result.bytes;
  bytes.resize(std::size_t(file.size()) + 1);
  std::size_t total = 0;
  while (total <= maxBytes) {
    if (total == bytes.size()) bytes.resize(std::min(2 * total, maxBytes + 1));
    const ssize_t n = ::read(file.descriptor(), bytes.data() + total, bytes.size() - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result.failure.errorNumber = errno;
    if (n <= 0) break;
    total += std::size_t(n);
  }
  if (total > maxBytes) result.failure.refusal = ReadRefusal::TooLarge;
  bytes.resize(result.failure.failed() ? 0 : total);
  return result;
}

bool isRegularFileOrAbsent(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
  return errno == ENOENT;
}

}  // namespace marivel
