// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "batch/PngWriter.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace marivel::batch {

namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = makeCrcTable();

// The largest payload of one stored deflate block.
constexpr std::size_t StoredBlockMax = 65535;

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
  putBigEndian32(out, crc32(out.data() + typeAt, out.size() - typeAt));
}

std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> out;
  out.reserve(raw.size() + raw.size() / StoredBlockMax * 5 + 16);
  // CMF 0x78: deflate with a 32 KiB window; FLG 0x01 makes CMF·256 + FLG a multiple of 31.
  out.push_back(0x78);
  out.push_back(0x01);
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(StoredBlockMax, raw.size() - at);
    const bool final = at + length == raw.size();
    // BFINAL in bit 0, BTYPE 00 (stored); the rest of the byte is padding.
    out.push_back(final ? 1 : 0);
    out.push_back(std::uint8_t(length));
    out.push_back(std::uint8_t(length >> 8));
    out.push_back(std::uint8_t(~length));
    out.push_back(std::uint8_t(~length >> 8));
    out.insert(out.end(), raw.begin() + std::ptrdiff_t(at),
               raw.begin() + std::ptrdiff_t(at + length));
    at += length;
  } while (at < raw.size());
  putBigEndian32(out, adler32(raw.data(), raw.size()));
  return out;
}

}  // namespace

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = CrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler) {
  constexpr std::uint32_t Mod = 65521;
  std::uint32_t a = adler & 0xFFFFu, b = adler >> 16;
  // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the modulo.
  while (size > 0) {
    const std::size_t run = std::min<std::size_t>(size, 5552);
    for (std::size_t i = 0; i < run; ++i) {
      a += data[i];
      b += a;
    }
    a %= Mod;
    b %= Mod;
    data += run;
    size -= run;
  }
  return (b << 16) | a;
}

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

  const std::vector<std::uint8_t> stream = zlibStored(raw);
  // A chunk holds at most 2^31 - 1 bytes; no picture of this program comes near that.
  if (stream.size() > 0x7FFFFFFFu) return std::nullopt;

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", stream);
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace marivel::batch
