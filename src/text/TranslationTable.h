// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstddef>
#include <string_view>

namespace marivel {

struct Translation {
  std::string_view source;
  std::string_view translation;
};

// Made at build time from translations/marivel_en.ts, sorted by source.
extern const Translation EnglishTexts[];
extern const std::size_t EnglishTextCount;

}  // namespace marivel
