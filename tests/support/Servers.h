// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace marivel::testing {

// Tests that play on a sound server or show windows on an X server run where one answers. A
// build machine may have neither: there such a test is skipped, saying why, unless
// MARIVEL_TEST_REQUIRE_SERVERS=1 (scripts/test sets it), which fails it instead.
inline bool serversRequired() {
  const char* required = std::getenv("MARIVEL_TEST_REQUIRE_SERVERS");
  return required != nullptr && std::string(required) == "1";
}

// Empty when a sound server answers, else why not.
inline std::string missingSoundServer() {
  if (std::system("pactl info >/dev/null 2>&1") == 0) return {};
  return "no sound server answers (pactl info fails)";
}

// Why the X server that an x11 test program starts is not there; empty while it is, and in
// the programs on the offscreen platform, which need none.
inline std::string& missingXServer() {
  static std::string why;
  return why;
}

}  // namespace marivel::testing

// Skips the test (or fails it, where servers are required) when why, the reason a server is
// missing, is not empty. In a test's body or its fixture's SetUp.
#define MARIVEL_NEEDS_SERVER(why)                                                             \
  do {                                                                                        \
    if (const std::string missing_ = (why); !missing_.empty()) {                              \
      if (::marivel::testing::serversRequired()) FAIL() << missing_ << " (servers required)"; \
      GTEST_SKIP() << missing_;                                                               \
    }                                                                                         \
  } while (false)
