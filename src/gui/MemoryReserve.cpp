// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/MemoryReserve.h"

#include <sys/mman.h>

#include "wavefile/FreshBlock.h"

namespace marivel {

MemoryReserve::MemoryReserve(std::size_t bytes, std::size_t spare) : bytes_(bytes), spare_(spare) {
  take();
}

MemoryReserve::~MemoryReserve() { release(); }

// A mapping of its own, never touched: it holds address space and no memory, and letting it
// go gives the space back at once, whatever the allocator keeps.
void MemoryReserve::take() {
  if (block_ != nullptr) return;
  void* block = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (block == MAP_FAILED) return;
  block_ = block;
  if (!addressSpaceFor(spare_)) release();
}

void MemoryReserve::release() {
  if (block_ == nullptr) return;
  ::munmap(block_, bytes_);
  block_ = nullptr;
}

}  // namespace marivel
