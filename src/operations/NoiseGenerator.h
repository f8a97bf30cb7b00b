// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

namespace marivel {

// The uniform generator of the noise mode: a fixed state at program start, never reseeded.
class NoiseGenerator {
 public:
  NoiseGenerator();
  // A uniform integer r with 0 <= r < bound; 0 when bound is 0. One call is one draw.
  std::uint32_t below(std::uint32_t bound);

 private:
  std::uint64_t state_;
};

}  // namespace marivel
