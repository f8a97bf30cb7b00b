// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "batch/Json.h"

namespace marivel::batch {
namespace {

// Checks the JSON text that the batch program's helpers make from strings, floats and whole
// objects. Strings run as a table of pairs through one parametrised test, each quoted and compared
// with the text expected. Floats are mostly judged by reading their text back, and an object is
// built by chained calls and compared as one string, which fixes the order of its members as well.
struct QuoteCase {
  std::string text;
  std::string json;
};

// GoogleTest prints a failing parameter with this operator, which it finds because it is in the
// type's own namespace. The JSON side is shown since line breaks and NULs are already escaped
// there.
std::ostream& operator<<(std::ostream& os, const QuoteCase& c) { return os << c.json; }

class JsonStrings : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(JsonStrings, AreEscaped) { EXPECT_EQ(jsonQuoted(GetParam().text), GetParam().json); }

// U+FFFD in UTF-8. Each refused byte turns into these three, so the cut sequence E7 A2 before an x
// becomes six bytes and the x.
const std::string Replacement = "\xEF\xBF\xBD";

// Texts with a NUL are given with their length, as a C string would end at it. "\xFF" and "b" are
// separate literals because a hex escape swallows every hex digit that follows, b included. The
// byte 7F is expected unescaped: JSON requires escapes only below 20 hex, and for the quote and
// the backslash.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStrings,
    ::testing::Values(QuoteCase{"", R"("")"}, QuoteCase{"PLAY", R"("PLAY")"},
                      QuoteCase{R"(say "hi")", R"("say \"hi\"")"},
                      QuoteCase{R"(C:\tmp)", R"("C:\\tmp")"},
                      // A message's line breaks are carriage returns.
                      QuoteCase{"a.wav\r\r保存しますか？", R"("a.wav\r\r保存しますか？")"},
                      QuoteCase{"\n\t\b\f", R"("\n\t\b\f")"},
                      QuoteCase{std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
                      QuoteCase{std::string("a\0b", 3), R"("a\u0000b")"},
                      // UTF-8 stays as it is: half-width katakana, kanji, a four-byte character.
                      QuoteCase{"ｷｬﾝｾﾙ 確認 \xF0\x9F\x8E\xB5", "\"ｷｬﾝｾﾙ 確認 \xF0\x9F\x8E\xB5\""},
                      // What is no UTF-8 becomes U+FFFD byte by byte: a stray byte, a cut sequence,
                      // an overlong form, a surrogate, and a sequence cut by the end.
                      QuoteCase{"a\xFF"
                                "b",
                                "\"a" + Replacement + "b\""},
                      QuoteCase{"\xE7\xA2"
                                "x",
                                "\"" + Replacement + Replacement + "x\""},
                      QuoteCase{"\xC0\xAF", "\"" + Replacement + Replacement + "\""},
                      QuoteCase{"\xED\xA0\x80",
                                "\"" + Replacement + Replacement + Replacement + "\""},
                      QuoteCase{"\xE7", "\"" + Replacement + "\""}));

TEST(JsonFloat, ReadsBackAsTheSameFloat) {
  for (const float value :
       {0.001f, 1.4999547f, std::sqrt(3.0f), 1e-7f, 0.1f, -2.5e-3f,
        std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()}) {
    const std::string text = jsonFloat(value);
    // Compared exactly, not nearly: the text must carry enough digits to lead back to the very
    // same float, from the largest down to the smallest denormal.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
  // A whole number gets no decimal point, and a fraction gets no more digits than it needs: 16537
  // / 11025 is 1.49995465 and is written with eight.
  EXPECT_EQ(jsonFloat(1.0f), "1");
  EXPECT_EQ(jsonFloat(16537.0f / 11025.0f), "1.4999547");
}

TEST(JsonFloat, NoNumberIsNull) {
  // JSON has no way to write NaN or infinity, so null keeps the line readable for a parser.
  EXPECT_EQ(jsonFloat(std::numeric_limits<float>::quiet_NaN()), "null");
  EXPECT_EQ(jsonFloat(std::numeric_limits<float>::infinity()), "null");
}

TEST(JsonObject, KeepsTheOrderAndTheTypesOfItsMembers) {
  // Each call adds one member and gives back an object to call on. The value for raw goes in as it
  // is, without quotes or escapes, so it must already be JSON; keys are escaped like texts, as the
  // one with quotes shows.
  const std::string object = JsonObject()
                                 .text("name", "Label9")
                                 .integer("min", -3)
                                 .flag("visible", false)
                                 .null("answer")
                                 .raw("buttons", R"(["OK"])")
                                 .real("duration", 0.5f)
                                 .text("key \"q\"", "v")
                                 .str();
  EXPECT_EQ(object, R"({"name":"Label9","min":-3,"visible":false,"answer":null,"buttons":["OK"],)"
                    R"("duration":0.5,"key \"q\"":"v"})");
  EXPECT_EQ(JsonObject().str(), "{}");
}

}  // namespace
}  // namespace marivel::batch
