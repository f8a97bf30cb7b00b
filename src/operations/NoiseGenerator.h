// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace marivel {

// The uniform generator of the noise mode: a fixed state at program start, never reseeded.
// PCG32 (XSH RR) on one fixed stream; defined here so that a draw per sample costs no call.
class NoiseGenerator {
 public:
  // The state the noise mode starts from: the reference generator's seed 42.
  NoiseGenerator() : NoiseGenerator(42) {}
  // The state of the seed on the same stream: a generation's noise, or a script's noise-seed.
  explicit NoiseGenerator(std::uint64_t seed);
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

  // n draws below 2^16 into out, the same as n calls of below(65536): with that bound nothing
  // is rejected and a draw is the output's top half. Four states a step apart advance four
  // steps at a time, so that the draws do not wait on one another.
  void below65536(std::uint16_t* out, std::size_t n) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      const std::uint64_t old = state_;
      state_ = old * Jump[3].multiplier + Jump[3].increment;
      out[i] = top16(old);
      out[i + 1] = top16(old * Jump[0].multiplier + Jump[0].increment);
      out[i + 2] = top16(old * Jump[1].multiplier + Jump[1].increment);
      out[i + 3] = top16(old * Jump[2].multiplier + Jump[2].increment);
    }
    for (; i < n; ++i) out[i] = top16(std::exchange(state_, state_ * Multiplier + Increment));
  }

 private:
  static constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
  static constexpr std::uint64_t Increment = (54ULL << 1) | 1ULL;

  // Jump[k - 1]: the state k steps on is old x multiplier + increment.
  struct Step {
    std::uint64_t multiplier, increment;
  };
  static constexpr std::array<Step, 4> Jump = [] {
    std::array<Step, 4> jump{};
    Step step{Multiplier, Increment};
    for (Step& k : jump) {
      k = step;
      step = {step.multiplier * Multiplier, step.increment * Multiplier + Increment};
    }
    return jump;
  }();

  std::uint32_t next() {
    const std::uint64_t old = state_;
    state_ = old * Multiplier + Increment;
    return output(old);
  }

  static std::uint16_t top16(std::uint64_t old) { return std::uint16_t(output(old) >> 16); }

  static std::uint32_t output(std::uint64_t old) {
    const auto xorshifted = std::uint32_t(((old >> 18) ^ old) >> 27);
    const auto rotation = std::uint32_t(old >> 59);
    return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
  }

  std::uint64_t state_ = 0;
};

}  // namespace marivel
