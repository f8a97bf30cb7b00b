// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "wavefile/FreshBlock.h"

#include <sys/mman.h>
#include <unistd.h>

namespace marivel {

void reserveForWriting(std::vector<std::uint8_t>& block, std::size_t size) {
  block.reserve(size);
#if defined(MADV_POPULATE_WRITE)
  // Below some pages the call costs more than the faults it saves.
  constexpr std::size_t Worthwhile = 64 * 1024;
  if (size < Worthwhile) return;
  static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block.data());
  // The whole pages within the block only. A system without the advice refuses it, and the
  // pages then come one fault at a time as before.
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + size) & ~(page - 1);
  if (end <= first) return;
  // A block whose last page is there already is one used before, with all its pages most
  // likely: the advice would only walk them.
  unsigned char there = 0;
  if (::mincore(reinterpret_cast<void*>(end - page), page, &there) == 0 && (there & 1) != 0) return;
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}

bool addressSpaceFor(std::size_t bytes) {
  // A mapping never touched costs no memory, and its end gives the space back at once. It is
  // writable so that a system that counts what may be written counts it too.
  void* probe = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) return false;
  ::munmap(probe, bytes);
  return true;
}

}  // namespace marivel
