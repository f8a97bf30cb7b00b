// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/ByteSink.h"

#include <unistd.h>

#include <cstdint>

namespace marivel {

// Repeats the system's write until the whole block is out, since one call may take just a part of
// it.
bool FileDescriptorSink::write(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, p, size);
    if (n < 0) {
      // Interrupted before any byte went out, so the same range is tried again.
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    p += n;
    size -= std::size_t(n);
  }
  return true;
}

}  // namespace marivel
