// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>

namespace marivel {

// Address space kept for the window's modal boxes and dialogs. Qt cannot go on from memory
// that runs out inside a dialog's own event loop, and a box is most needed just when memory
// is short: the reserve is let go while one shows, and taken again after.
class MemoryReserve {
 public:
  // bytes: the reserve; spare: what must stay free beside it for the window to go on, which
  // the reserve never takes.
  MemoryReserve(std::size_t bytes, std::size_t spare);
  ~MemoryReserve();
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;

  // The reserve is let go while one lives, and taken again after where there is room.
  class Lent {
   public:
    explicit Lent(MemoryReserve& reserve) : reserve_(reserve) { reserve_.release(); }
    ~Lent() { reserve_.take(); }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

   private:
    MemoryReserve& reserve_;
  };

 private:
  // Takes the reserve if it is not held and there is room for it and the spare beside it.
  void take();
  void release();

  std::size_t bytes_;
  std::size_t spare_;
  void* block_ = nullptr;
};

}  // namespace marivel
