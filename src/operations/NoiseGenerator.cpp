// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/NoiseGenerator.h"

namespace marivel {

NoiseGenerator::NoiseGenerator(std::uint64_t seed) {
  // The seeding of the reference generator with (seed, 54): with 42, its published outputs
  // check ours.
  next();
  state_ += seed;
  next();
}

}  // namespace marivel
