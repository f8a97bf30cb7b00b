// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/RgbImage.h"

namespace marivel::batch {

// The CRC-32 of PNG chunks and zip files (reflected, polynomial 0xEDB88320), continuing
// from crc (0 for a fresh start).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

// The Adler-32 checksum of a zlib stream, continuing from adler (1 for a fresh start).
std::uint32_t adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

// The picture as a PNG file: 8-bit RGB, no interlace, every row with filter 0, the zlib
// stream in stored (uncompressed) deflate blocks. None for a picture without pixels.
std::optional<std::vector<std::uint8_t>> encodePng(const RgbImage& picture);

}  // namespace marivel::batch
