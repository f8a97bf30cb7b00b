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

inline DecodedPng decodePng(const std::vector<std::uint8_t>& file) {
  DecodedPng png;
  const auto be32 = [&file](std::size_t at) {
    return std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 |
           std::uint32_t(file[at + 2]) << 8 | file[at + 3];
  };
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
    png.error = "signature";
    return png;
  }
  std::vector<std::uint8_t> stream;
  std::vector<std::string> types;
  for (std::size_t at = 8; at < file.size();) {
    if (file.size() - at < 12) {
      png.error = "chunk cut short";
      return png;
    }
    const std::uint32_t length = be32(at);
    if (file.size() - at - 12 < length) {
      png.error = "chunk longer than the file";
      return png;
    }
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    const std::uint8_t* data = file.data() + at + 8;
    if (bitwiseCrc32(file.data() + at + 4, length + 4) != be32(at + 8 + length)) {
      png.error = "CRC of " + type;
      return png;
    }
    if (type == "IHDR") {
      if (length != 13 || data[8] != 8 || data[9] != 2 || data[10] || data[11] || data[12]) {
        png.error = "IHDR fields";
        return png;
      }
      png.width = be32(at + 8);
      png.height = be32(at + 12);
    } else if (type == "IDAT") {
      stream.insert(stream.end(), data, data + length);
    } else if (type == "IEND" && length != 0) {
      png.error = "IEND with data";
      return png;
    }
    types.push_back(type);
    at += 12 + std::size_t(length);
  }
  if (types.size() < 3 || types.front() != "IHDR" || types.back() != "IEND") {
    png.error = "chunk order";
    return png;
  }

  // zlib: CMF/FLG, stored blocks, Adler-32 of the inflated bytes.
  if (stream.size() < 6 || (stream[0] & 0x0F) != 8 || (stream[0] * 256 + stream[1]) % 31 != 0 ||
      (stream[1] & 0x20) != 0) {
    png.error = "zlib header";
    return png;
  }
  std::vector<std::uint8_t> raw;
  std::size_t at = 2;
  for (bool final = false; !final;) {
    if (stream.size() - at < 5 || (stream[at] & 0x06) != 0) {
      png.error = "not a stored block";
      return png;
    }
    final = (stream[at] & 1) != 0;
    const std::size_t len = stream[at + 1] | stream[at + 2] << 8;
    const std::size_t nlen = stream[at + 3] | stream[at + 4] << 8;
    at += 5;
    if ((len ^ 0xFFFF) != nlen || stream.size() - at < len) {
      png.error = "stored block length";
      return png;
    }
    raw.insert(raw.end(), stream.begin() + at, stream.begin() + at + len);
    at += len;
    ++png.storedBlocks;
  }
  if (stream.size() - at != 4 ||
      (std::uint32_t(stream[at]) << 24 | std::uint32_t(stream[at + 1]) << 16 |
       std::uint32_t(stream[at + 2]) << 8 | stream[at + 3]) !=
          plainAdler32(raw.data(), raw.size())) {
    png.error = "Adler-32";
    return png;
  }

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
