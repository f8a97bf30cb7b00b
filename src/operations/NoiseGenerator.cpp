// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "operations/NoiseGenerator.h"

namespace marivel {

NoiseGenerator::NoiseGenerator() {
  // The seeding of the reference generator with (42, 54), so that its published outputs
  // check ours.
  next();
  state_ += 42;
  next();
}

}  // namespace marivel
