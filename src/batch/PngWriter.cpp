// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "batch/PngWriter.h"

#include <zlib.h>

#include <new>
#include <stdexcept>
#include <string_view>

namespace marivel::batch {

namespace {

void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  putBigEndian32(out, std::uint32_t(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data, not the length.
  putBigEndian32(out, std::uint32_t(::crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

// The zlib stream at the best compression: the pictures are mostly flat colour, which
// shrinks them a hundredfold and more.
std::vector<std::uint8_t> zlibCompressed(const std::vector<std::uint8_t>& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> out(size);
  const int status =
      compress2(out.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION);
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  // The room is the bound zlib gives and the level is valid, so nothing else can fail.
  if (status != Z_OK) throw std::runtime_error("zlib could not compress the picture");
  out.resize(size);
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const RgbImage& picture) {
  const int width = picture.width(), height = picture.height();
  if (width <= 0 || height <= 0) return std::nullopt;

  // Each row: filter type 0, then red, green, blue per pixel.
  const std::size_t rowBytes = 1 + 3 * std::size_t(width);
  std::vector<std::uint8_t> raw(std::size_t(height) * rowBytes);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = raw.data() + std::size_t(y) * rowBytes;
    *out++ = 0;
    for (int x = 0; x < width; ++x) {
      const Rgb c = picture.pixel(x, y);
      *out++ = redOf(c);
      *out++ = greenOf(c);
      *out++ = blueOf(c);
    }
  }

  std::vector<std::uint8_t> header;
  putBigEndian32(header, std::uint32_t(width));
  putBigEndian32(header, std::uint32_t(height));
  // Bit depth 8, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});

  const std::vector<std::uint8_t> stream = zlibCompressed(raw);
  // A chunk holds at most 2^31 - 1 bytes; no picture of this program comes near that.
  if (stream.size() > 0x7FFFFFFFu) return std::nullopt;

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", stream);
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace marivel::batch
