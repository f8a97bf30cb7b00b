// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace marivel::testing {

// What a strict reader finds in an 8-bit RGB PNG: the chunks' CRCs by a bitwise sum of its
// own, the pixels inflated by zlib. It says what is wrong in error.
struct DecodedPng {
  std::string error;  // empty when the file is good
  std::uint32_t width = 0, height = 0;
  std::size_t streamBytes = 0;    // the zlib stream's size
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

// The zlib stream inflated into raw, which must take exactly the bytes the header's size
// needs, with nothing after the stream's end; an error or empty.
inline std::string inflateAll(const std::vector<std::uint8_t>& stream, std::size_t expected,
                              std::vector<std::uint8_t>& raw) {
  raw.resize(expected + 1);  // one more, to see a stream that inflates to too much
  uLongf size = uLong(raw.size());
  uLong used = uLong(stream.size());
  const int status = uncompress2(raw.data(), &size, stream.data(), &used);
  if (status != Z_OK) return "zlib stream (" + std::to_string(status) + ")";
  if (used != stream.size()) return "bytes after the zlib stream";
  if (size != expected) return "inflated size";
  raw.resize(size);
  return {};
}

inline DecodedPng decodePng(const std::vector<std::uint8_t>& file) {
  DecodedPng png;
  std::vector<std::uint8_t> stream, raw;
  png.error = readChunks(file, png, stream);
  const std::size_t rowBytes = 1 + 3 * std::size_t(png.width);
  if (png.error.empty()) png.error = inflateAll(stream, rowBytes * png.height, raw);
  if (!png.error.empty()) return png;
  png.streamBytes = stream.size();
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
