// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marivel::batch {

// A JSON string literal for text: quotes, backslashes and control characters escaped
// (a carriage return as \r), UTF-8 kept as it is. Bytes that are no valid UTF-8 (a file
// name from an old disk, say) become U+FFFD, so that every line stays valid JSON.
std::string jsonQuoted(std::string_view text);

// A float with enough digits to read back the same float; null when it is no number.
std::string jsonFloat(float value);

// Builds one JSON object in the order its members are added. The member functions are
// named by the value's type, so that a string literal never turns into a bool.
class JsonObject {
 public:
  JsonObject& text(std::string_view key, std::string_view value);
  JsonObject& integer(std::string_view key, std::int64_t value);
  JsonObject& real(std::string_view key, float value);
  JsonObject& flag(std::string_view key, bool value);
  JsonObject& null(std::string_view key);
  // value is JSON already (an object or an array).
  JsonObject& raw(std::string_view key, std::string_view value);

  std::string str() const { return "{" + members_ + "}"; }

 private:
  JsonObject& member(std::string_view key, std::string_view json);

  std::string members_;
};

}  // namespace marivel::batch
