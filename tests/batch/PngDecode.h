// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace marivel::testing {

// What a strict reader finds in an 8-bit RGB PNG made of stored deflate blocks. It checks
// everything on its own (bitwise CRC, plain Adler sums) and says what is wrong in error.
struct DecodedPng {
  std::string error;  // empty when the file is good
  std::uint32_t width = 0, height = 0;
  std::size_t storedBlocks = 0;
  std::vector<std::uint8_t> rgb;  // rows top-down, 3 bytes a pixel, filter bytes removed
};

inline std::uint32_t bitwiseCrc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::uint32_t plainAdler32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < n; ++i) {
    a = (a + p[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

inline std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The chunks in order, the header's size into png and the IDAT data into stream; an error
// or empty.
inline std::string readChunks(const std::vector<std::uint8_t>& file, DecodedPng& png,
                              std::vector<std::uint8_t>& stream) {
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) return "signature";
  std::vector<std::string> types;
  for (std::size_t at = 8; at < file.size();) {
    if (file.size() - at < 12) return "chunk cut short";
    const std::uint32_t length = bigEndian32(file.data() + at);
    if (file.size() - at - 12 < length) return "chunk longer than the file";
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    const std::uint8_t* data = file.data() + at + 8;
    if (bitwiseCrc32(file.data() + at + 4, length + 4) != bigEndian32(data + length))
      return "CRC of " + type;
    if (type == "IHDR") {
      if (length != 13 || data[8] != 8 || data[9] != 2 || data[10] || data[11] || data[12])
        return "IHDR fields";
      png.width = bigEndian32(data);
      png.height = bigEndian32(data + 4);
    } else if (type == "IDAT") {
      stream.insert(stream.end(), data, data + length);
    } else if (type == "IEND" && length != 0) {
      return "IEND with data";
    }
    types.push_back(type);
    at += 12 + std::size_t(length);
  }
  if (types.size() < 3 || types.front() != "IHDR" || types.back() != "IEND") return "chunk order";
  return {};
}

// zlib: CMF/FLG, stored blocks, Adler-32 of the inflated bytes into raw; an error or empty.
inline std::string inflateStored(const std::vector<std::uint8_t>& stream, DecodedPng& png,
                                 std::vector<std::uint8_t>& raw) {
  if (stream.size() < 6 || (stream[0] & 0x0F) != 8 || (stream[0] * 256 + stream[1]) % 31 != 0 ||
      (stream[1] & 0x20) != 0)
    return "zlib header";
  std::size_t at = 2;
  for (bool final = false; !final;) {
    if (stream.size() - at < 5 || (stream[at] & 0x06) != 0) return "not a stored block";
    final = (stream[at] & 1) != 0;
    const std::size_t len = stream[at + 1] | stream[at + 2] << 8;
    const std::size_t nlen = stream[at + 3] | stream[at + 4] << 8;
    at += 5;
    if ((len ^ 0xFFFF) != nlen || stream.size() - at < len) return "stored block length";
    raw.insert(raw.end(), stream.begin() + at, stream.begin() + at + len);
    at += len;
    ++png.storedBlocks;
  }
  if (stream.size() - at != 4 ||
      bigEndian32(stream.data() + at) != plainAdler32(raw.data(), raw.size()))
    return "Adler-32";
  return {};
}

inline DecodedPng decodePng(const std::vector<std::uint8_t>& file) {
  DecodedPng png;
  std::vector<std::uint8_t> stream, raw;
  png.error = readChunks(file, png, stream);
  if (png.error.empty()) png.error = inflateStored(stream, png, raw);
  if (!png.error.empty()) return png;
  const std::size_t rowBytes = 1 + 3 * std::size_t(png.width);
  if (raw.size() != rowBytes * png.height) {
    png.error = "inflated size";
    return png;
  }
  for (std::size_t y = 0; y < png.height; ++y) {
    if (raw[y * rowBytes] != 0) {
      png.error = "filter type";
      return png;
    }
    png.rgb.insert(png.rgb.end(), raw.begin() + y * rowBytes + 1, raw.begin() + (y + 1) * rowBytes);
  }
  return png;
}

}  // namespace marivel::testing
