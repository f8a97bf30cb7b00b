// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marivel {

// Gives block room for size bytes that are about to be written whole (a sound being read,
// copied or made). The pages of a fresh block are made in one call to the system, which
// costs less than half of a fault for each page as the writing reaches it.
void reserveForWriting(std::vector<std::uint8_t>& block, std::size_t size);

// Whether bytes of address space could be had from the system now (under `ulimit -v`, what
// an allocation may still take), whatever the allocator keeps free.
bool addressSpaceFor(std::size_t bytes);

}  // namespace marivel
