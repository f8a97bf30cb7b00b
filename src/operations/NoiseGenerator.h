// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>

namespace marivel {

// The uniform generator of the noise mode: a fixed state at program start, never reseeded.
// PCG32 (XSH RR) on one fixed stream; defined here so that a draw per sample costs no call.
class NoiseGenerator {
 public:
  NoiseGenerator();
  // A uniform integer r with 0 <= r < bound; 0 when bound is 0. One call is one draw.
  std::uint32_t below(std::uint32_t bound) {
    // Multiply-shift with rejection of the few low products that would bias the result.
    std::uint64_t product = std::uint64_t(next()) * bound;
    auto low = std::uint32_t(product);
    if (low < bound) {
      const std::uint32_t threshold = std::uint32_t(-bound) % bound;
      while (low < threshold) {
        product = std::uint64_t(next()) * bound;
        low = std::uint32_t(product);
      }
    }
    return std::uint32_t(product >> 32);
  }

 private:
  static constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
  static constexpr std::uint64_t Increment = (54ULL << 1) | 1ULL;

  std::uint32_t next() {
    const std::uint64_t old = state_;
    state_ = old * Multiplier + Increment;
    const auto xorshifted = std::uint32_t(((old >> 18) ^ old) >> 27);
    const auto rotation = std::uint32_t(old >> 59);
    return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
  }

  std::uint64_t state_ = 0;
};

}  // namespace marivel
