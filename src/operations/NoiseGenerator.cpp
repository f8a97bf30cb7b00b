// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/NoiseGenerator.h"

namespace marivel {

namespace {

// PCG32 (XSH RR) on one fixed stream.
constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
constexpr std::uint64_t Increment = (54ULL << 1) | 1ULL;
constexpr std::uint64_t InitialState = 42ULL;

std::uint32_t step(std::uint64_t& state) {
  const std::uint64_t old = state;
  state = old * Multiplier + Increment;
  const auto xorshifted = std::uint32_t(((old >> 18) ^ old) >> 27);
  const auto rotation = std::uint32_t(old >> 59);
  return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
}

}  // namespace

NoiseGenerator::NoiseGenerator() : state_(0) {
  // The seeding of the reference generator, so that its published outputs check ours.
  step(state_);
  state_ += InitialState;
  step(state_);
}

std::uint32_t NoiseGenerator::below(std::uint32_t bound) {
  // Multiply-shift with rejection of the few low products that would bias the result.
  std::uint64_t product = std::uint64_t(step(state_)) * bound;
  auto low = std::uint32_t(product);
  if (low < bound) {
    const std::uint32_t threshold = std::uint32_t(-bound) % bound;
    while (low < threshold) {
      product = std::uint64_t(step(state_)) * bound;
      low = std::uint32_t(product);
    }
  }
  return std::uint32_t(product >> 32);
}

}  // namespace marivel
