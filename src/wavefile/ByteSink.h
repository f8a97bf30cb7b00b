// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cerrno>
#include <cstddef>

namespace marivel {

// Where a writer puts its bytes; write() returns false when not all bytes went out.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool write(const void* data, std::size_t size) = 0;
};

// Writes to an open file descriptor and remembers the errno of the first failed write.
class FileDescriptorSink final : public ByteSink {
 public:
  explicit FileDescriptorSink(int fd) : fd_(fd) {}
  bool write(const void* data, std::size_t size) override;
  // The errno of the failed write (EIO when the system gave none).
  int error() const { return error_ != 0 ? error_ : EIO; }

 private:
  int fd_;
  int error_ = 0;
};

}  // namespace marivel
