// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "batch/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace marivel::batch {

namespace {

// Length of the well-formed UTF-8 sequence at the start of s, or 0 when there is none
// (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF, cut short).
std::size_t utf8SequenceLength(std::string_view s) {
  // char may be signed; without the cast, bytes from 0x80 up could turn negative and fail the
  // range tests below.
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // Needs at least one byte in s; jsonQuoted calls this with a position inside its text.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could begin only overlong forms. Continuation bytes,
  // 0x80 to 0xBF, fall through to the 0 below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte decides here: E0 80 would begin an overlong form and ED A0 a surrogate, so
    // each lead narrows one end of the range.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so that byte(1) is not read past the end of a sequence cut short.
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string jsonQuoted(std::string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8SequenceLength(text.substr(i));
      if (length == 0) {
        // These three bytes are U+FFFD in UTF-8. Skipping a single byte lets the next one be tried
        // as a new start: E2 82 41 gives two replacements and then "A".
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(text, i, length);
        i += length;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string jsonFloat(float value) {
  // JSON has no way to write infinity or NaN as a number.
  if (!std::isfinite(value)) return "null";
  // Nine digits read back the same float; the point whatever the C locale says.
  char digits[32];
  // The float widens to double exactly, then is rounded to nine significant digits: 0.1f gives
  // 0.100000001. to_chars writes no closing zero, so the string's end comes from end.ptr.
  const auto end =
      std::to_chars(digits, digits + sizeof digits, double(value), std::chars_format::general, 9);
  return std::string(digits, end.ptr);
}

// The other members end here. An empty members_ marks the first one, which takes no comma:
// flag("a", true) and then null("b") leave "a":true,"b":null. The key is escaped but json goes in
// as given, so it must be complete JSON already. A key added twice appears twice.
JsonObject& JsonObject::member(std::string_view key, std::string_view json) {
  if (!members_.empty()) members_ += ',';
  members_ += jsonQuoted(key);
  members_ += ':';
  members_ += json;
  return *this;
}

JsonObject& JsonObject::text(std::string_view key, std::string_view value) {
  return member(key, jsonQuoted(value));
}

JsonObject& JsonObject::integer(std::string_view key, std::int64_t value) {
  return member(key, std::to_string(value));
}

JsonObject& JsonObject::real(std::string_view key, float value) {
  return member(key, jsonFloat(value));
}

JsonObject& JsonObject::flag(std::string_view key, bool value) {
  return member(key, value ? "true" : "false");
}

JsonObject& JsonObject::null(std::string_view key) { return member(key, "null"); }

JsonObject& JsonObject::raw(std::string_view key, std::string_view value) {
  return member(key, value);
}

}  // namespace marivel::batch
