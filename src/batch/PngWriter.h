// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/RgbImage.h"

namespace marivel::batch {

// The picture as a PNG file: 8-bit RGB, no interlace, every row with filter 0, compressed
// by zlib. None for a picture without pixels.
std::optional<std::vector<std::uint8_t>> encodePng(const RgbImage& picture);

}  // namespace marivel::batch
