// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace marivel {

// Every file the program reads is opened here. Something else than a regular file in its
// place (a named pipe, a device) could keep open() or read() waiting for ever, so the file
// is opened without waiting and taken only when it is a regular file.

enum class ReadRefusal : std::uint8_t {
  None,
  NotRegularFile,  // a named pipe, a device, a directory
  TooLarge,        // more bytes than the reader takes
};

// Why a file could not be read. Callers word the message; this library never does.
struct ReadFailure {
  int errorNumber = 0;  // errno of the failed call; 0 for a refusal
  ReadRefusal refusal = ReadRefusal::None;

  bool failed() const { return errorNumber != 0 || refusal != ReadRefusal::None; }
};

// A regular file open for reading, closed with the object.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // The open descriptor (blocking reads, as for any regular file), or -1.
  int descriptor() const { return fd_; }
  // Its size in bytes when it was opened.
  std::uint64_t size() const { return size_; }
  // Why it is not open.
  const ReadFailure& failure() const { return failure_; }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  ReadFailure failure_;
};

struct FileBytes {
  std::string bytes;  // the whole file, when failure.failed() is false
  ReadFailure failure;
};

// Reads a regular file of at most maxBytes whole; a longer one is refused as TooLarge.
FileBytes readWholeFile(const std::string& path, std::size_t maxBytes);

// For a reader that opens path itself: true when path names a regular file or nothing at
// all, so that its reading cannot be kept waiting.
bool isRegularFileOrAbsent(const std::string& path);

}  // namespace marivel
