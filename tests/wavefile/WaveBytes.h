// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marivel::testing {

using Bytes = std::vector<std::uint8_t>;

inline void append16(Bytes& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

inline void append32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

inline void appendId(Bytes& out, const std::string& id) {
  for (std::size_t i = 0; i < 4; ++i) out.push_back(std::uint8_t(i < id.size() ? id[i] : ' '));
}

// One chunk of a hand-made file; declaredSize, when given, replaces the true size in the
// header (the body is written as it is, padded to even length).
struct Chunk {
  std::string id;
  Bytes body;
  std::optional<std::uint32_t> declaredSize = std::nullopt;
};

inline Chunk fmtChunk(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                      std::uint32_t avg, std::uint16_t align, std::uint16_t bits,
                      Bytes extra = {}) {
  Chunk c{"fmt ", {}, std::nullopt};
  append16(c.body, tag);
  append16(c.body, channels);
  append32(c.body, rate);
  append32(c.body, avg);
  append16(c.body, align);
  append16(c.body, bits);
  c.body.insert(c.body.end(), extra.begin(), extra.end());
  return c;
}

// Mono PCM with avg = rate * align.
inline Chunk pcmFmt(std::uint32_t rate, std::uint16_t align, std::uint16_t bits) {
  return fmtChunk(1, 1, rate, rate * align, align, bits);
}

inline Chunk dataChunk(Bytes samples) { return {"data", std::move(samples), std::nullopt}; }

// A counting pattern, so that a wrong offset shows in the content.
inline Bytes pattern(std::size_t n, std::uint8_t start = 0) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t(start + i * 7);
  return out;
}

// "RIFF", size, form type, then the chunks, each followed by a pad byte after an odd body.
inline Bytes riffFile(const std::vector<Chunk>& chunks, const std::string& riff = "RIFF",
                      const std::string& form = "WAVE") {
  Bytes out;
  appendId(out, riff);
  append32(out, 0);
  appendId(out, form);
  for (const Chunk& c : chunks) {
    appendId(out, c.id);
    append32(out, c.declaredSize.value_or(std::uint32_t(c.body.size())));
    out.insert(out.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2 == 1) out.push_back(0);
  }
  const auto riffSize = std::uint32_t(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[std::size_t(4 + i)] = std::uint8_t(riffSize >> (8 * i));
  return out;
}

}  // namespace marivel::testing
