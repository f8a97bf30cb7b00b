// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <cstdint>

namespace marivel {

// The hand-drawn closed curve: entries 0 .. PointCount - 1 of Points, each 0..99,
// 50 on the centre line. Readers take indices modulo PointCount.
struct EditCurve {
  std::array<std::uint8_t, 256> Points{};
  std::uint8_t PointCount = 40;  // 2..255
};

}  // namespace marivel
