// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/PlayerLibrary.h"

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace marivel {

namespace {

// Reads size bytes at offset; false when the file holds fewer.
bool readAt(int fd, std::uint64_t offset, void* out, std::size_t size) {
  auto* bytes = static_cast<char*>(out);
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, off_t(offset));
    // A signal may interrupt the read before any byte arrives; nothing has advanced yet, so the
    // same read is repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    offset += std::uint64_t(got);
    size -= std::size_t(got);
  }
  return true;
}

// Whether length bytes from offset lie within a file of size bytes (without overflow).
bool within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // The first test keeps the subtraction from wrapping, and no sum is formed. Offset 100 and
  // length 20 in a file of 110 bytes: 20 exceeds the 10 left, so false.
  return offset <= size && length <= size - offset;
}

// Goes from the magic bytes to the full header, the program header table and then each segment,
// testing every range against size before relying on it.
PlayerLibraryProblem checkHeaders(int fd, std::uint64_t size) {
  ElfW(Ehdr) header;
  if (size < SELFMAG) return PlayerLibraryProblem::NotLibrary;
  if (!readAt(fd, 0, &header, SELFMAG)) return PlayerLibraryProblem::Unreadable;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return PlayerLibraryProblem::NotLibrary;
  // The magic bytes matched, so a file too short for the header counts as cut off, not as some
  // other kind of file.
  if (size < sizeof header) return PlayerLibraryProblem::Truncated;
  if (!readAt(fd, 0, &header, sizeof header)) return PlayerLibraryProblem::Unreadable;
  constexpr unsigned char wordSize = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  constexpr unsigned char byteOrder =
      __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  // The table is read below as an array of this system's program headers, so its entry size must
  // match exactly.
  if (header.e_ident[EI_CLASS] != wordSize || header.e_ident[EI_DATA] != byteOrder ||
      header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0)
    return PlayerLibraryProblem::NotLibrary;
  // The count has 16 bits, which bounds the vector: at 56 bytes an entry (64-bit), under 4 MB.
  const std::uint64_t tableBytes = std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr));
  if (!within(header.e_phoff, tableBytes, size)) return PlayerLibraryProblem::Truncated;
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!readAt(fd, header.e_phoff, segments.data(), tableBytes))
    return PlayerLibraryProblem::Unreadable;
  // Only the bytes stored in the file count; a segment's size in memory may rightly be larger, as
  // with zero-filled data.
  for (const ElfW(Phdr) & segment : segments)
    if (!within(segment.p_offset, segment.p_filesz, size)) return PlayerLibraryProblem::Truncated;
  return PlayerLibraryProblem::None;
}

}  // namespace

PlayerLibraryProblem checkLibraryFile(const std::string& path) {
  // Without blocking: a FIFO in its place would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? PlayerLibraryProblem::Missing
                                               : PlayerLibraryProblem::Unreadable;
  struct stat file;
  // This answer stands when fstat fails.
  PlayerLibraryProblem problem = PlayerLibraryProblem::Unreadable;
  if (::fstat(fd, &file) == 0)
    problem = S_ISREG(file.st_mode) ? checkHeaders(fd, std::uint64_t(file.st_size))
                                    : PlayerLibraryProblem::NotRegularFile;
  ::close(fd);
  return problem;
}

}  // namespace marivel
