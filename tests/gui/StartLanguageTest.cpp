// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The language the window starts in, and the menu's choice kept for the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gui/Language.h"
#include "gui/QtSettings.h"
#include "support/TempDir.h"
#include "support/UnwrittenPipe.h"

namespace marivel::testing {
namespace {

struct StartCase {
  const char* what;
  std::vector<std::string> arguments;
  const char* environment;  // MARIVEL_LANG, or nullptr
  std::optional<Language> saved;
  Language expected;
  std::vector<std::string> left;  // the arguments without the language option
};

class StartLanguage : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", config.dir().c_str(), 1); }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("MARIVEL_LANG");
  }
  TempDir config;
};

TEST_F(StartLanguage, OptionThenEnvironmentThenTheChoiceKeptElseJapanese) {
  using L = Language;
  const StartCase cases[] = {
      {"nothing chosen", {"a.wav"}, nullptr, std::nullopt, L::Japanese, {"a.wav"}},
      {"the option", {"--lang", "en", "a.wav"}, nullptr, std::nullopt, L::English, {"a.wav"}},
      {"the option after the file",
       {"a.wav", "--lang", "en"},
       nullptr,
       std::nullopt,
       L::English,
       {"a.wav"}},
      {"the environment", {}, "en", std::nullopt, L::English, {}},
      {"the option over the environment", {"--lang", "ja"}, "en", std::nullopt, L::Japanese, {}},
      {"the choice kept", {}, nullptr, L::English, L::English, {}},
      {"the environment over the choice", {}, "ja", L::English, L::Japanese, {}},
      {"an unknown code", {"--lang", "de"}, nullptr, std::nullopt, L::Japanese, {}},
      {"an option without a code", {"--lang"}, nullptr, std::nullopt, L::Japanese, {}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.environment != nullptr)
      ::setenv("MARIVEL_LANG", c.environment, 1);
    else
      ::unsetenv("MARIVEL_LANG");
    // The choice kept from last time, or none at all.
    saveLanguage(c.saved.value_or(Language::Japanese));
    if (!c.saved) std::filesystem::remove(config.file("marivel/marivel.ini"));
    std::vector<std::string> arguments = c.arguments;
    EXPECT_EQ(startLanguage(arguments), c.expected);
    EXPECT_EQ(arguments, c.left);
  }
}

// A named pipe, or anything else than a regular file, in place of the settings file or its
// lock file would keep the window from starting: it starts from the defaults instead, keeps
// the choices of this run in memory and leaves that thing as it is.
TEST_F(StartLanguage, ANamedPipeForTheSettingsFileGivesTheDefaultsAndIsLeftAlone) {
  std::filesystem::create_directories(config.file("marivel"));
  for (const char* name : {"marivel/marivel.ini", "marivel/marivel.ini.lock"}) {
    SCOPED_TRACE(name);
    const UnwrittenPipe pipe(config.file(name));
    ASSERT_TRUE(pipe.made());
    std::vector<std::string> arguments;
    EXPECT_EQ(startLanguage(arguments), Language::Japanese);
    saveLanguage(Language::English);
    {
      QtSettings settings;
      EXPECT_EQ(settings.flag("statusBar"), std::nullopt);
      settings.setFlag("statusBar", false);
      settings.setList("recentFiles", {"/a.wav", "/b.wav"});
      EXPECT_EQ(settings.flag("statusBar"), false);
      EXPECT_EQ(settings.list("recentFiles"), (std::vector<std::string>{"/a.wav", "/b.wav"}));
    }
    EXPECT_EQ(startLanguage(arguments), Language::Japanese);
    EXPECT_FALSE(pipe.readerWaited());
    EXPECT_TRUE(pipe.stillThere());
  }
  // With the file usable again, the store is the file's.
  saveLanguage(Language::English);
  QtSettings().setFlag("statusBar", false);
  std::vector<std::string> arguments;
  EXPECT_EQ(startLanguage(arguments), Language::English);
  EXPECT_EQ(QtSettings().flag("statusBar"), false);
}

}  // namespace
}  // namespace marivel::testing
