// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "audioio/CodecLibraries.h"

namespace marivel {
namespace {

using ::testing::HasSubstr;

TEST(SharedLibrary, FindsTheFunctionsOfALibraryByName) {
  SharedLibrary library("libsndfile.so.1");
  // The type comes from the library's header, so the pointer has the right signature; starting at
  // null, it can only pass the check below if the lookup filled it.
  decltype(&::sf_version_string) version = nullptr;
  library.find(version, "sf_version_string");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(library.failure(), "");
  // The very function this test links.
  EXPECT_EQ(std::string(version()), ::sf_version_string());
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsAFailureNamingIt) {
  struct Case {
    const char* file;
    const char* function;
    std::string named;
  };
  const Case cases[] = {
      {"libmarivel-absent.so.1", "sf_version_string", "libmarivel-absent.so.1"},
      {"libsndfile.so.1", "sf_no_such_function", "sf_no_such_function"},
  };
  for (const Case& c : cases) {
    SharedLibrary library(c.file);
    // Starts as a valid address, never called, so that a null afterwards proves the failed lookup
    // cleared it.
    void (*function)() = reinterpret_cast<void (*)()>(&::sf_version_string);
    library.find(function, c.function);
    EXPECT_EQ(function, nullptr) << c.file;
    EXPECT_THAT(library.failure(), HasSubstr(c.file));
    EXPECT_THAT(library.failure(), HasSubstr(c.named));
    // A function it has, found after the failure, does not hide it.
    decltype(&::sf_version_string) version = nullptr;
    // With the absent library this lookup finds nothing either; with the real one it succeeds. In
    // both cases the first failure must still be reported.
    library.find(version, "sf_version_string");
    EXPECT_THAT(library.failure(), HasSubstr(c.named));
  }
}

}  // namespace
}  // namespace marivel
