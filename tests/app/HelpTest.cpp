// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "app/HelpFile.h"
#include "app/Menu.h"
#include "support/FormFixture.h"
#include "support/UnwrittenPipe.h"
#include "text/UiText.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

// The main window with a readable help file of its own.
class HelpTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    writeFile(helpFile, {'<', 'p', '>'});
    ::setenv("MARIVEL_HELP_FILE", helpFile.c_str(), 1);
    platform->clearEvents();
  }
  void TearDown() override { ::unsetenv("MARIVEL_HELP_FILE"); }

  std::vector<int> helpTopicsShown() const {
    std::vector<int> topics;
    for (const PlatformEvent& e : platform->eventsOf(Kind::Help)) topics.push_back(e.topic);
    return topics;
  }

  const std::string helpFile = dir.file("help.html");
};

std::string testName(const char* name) { return *name != '\0' ? name : "NoName"; }

struct TopicCase {
  const char* name;
  int topic;
};
void PrintTo(const TopicCase& c, std::ostream* os) { *os << '"' << c.name << "\" -> " << c.topic; }

class HelpTopicTest : public HelpTest, public ::testing::WithParamInterface<TopicCase> {};

// Controls carrying 0 take their group's number; the window itself and the overview's
// panel carry none.
TEST_P(HelpTopicTest, TakesTheNearestNonZeroNumber) {
  EXPECT_EQ(form->help().helpTopicFor(GetParam().name), GetParam().topic);
}

INSTANTIATE_TEST_SUITE_P(
    ControlsAndMenuItems, HelpTopicTest,
    ::testing::Values(TopicCase{"SBlong", 4}, TopicCase{"Label9", 4}, TopicCase{"s1", 5},
                      TopicCase{"GroupBox3", 5}, TopicCase{"Button9", 34}, TopicCase{"Button2", 35},
                      TopicCase{"H6", 13}, TopicCase{"Image2", 3}, TopicCase{"Label1", 3},
                      TopicCase{"Label5", 32}, TopicCase{"Button3", 6}, TopicCase{"Panel2", 0},
                      TopicCase{"Image1", 0}, TopicCase{"Bevel2", 0}, TopicCase{"SpeedButton1", 0},
                      TopicCase{"Form1", 0}, TopicCase{"K1", 21}, TopicCase{"Exit1", 24},
                      TopicCase{"Redo1", 38}, TopicCase{"File1", 0}, TopicCase{"Contents1", 0},
                      TopicCase{"About1", 0}, TopicCase{"", 0}, TopicCase{"NoSuchControl", 0}),
    [](const auto& info) { return testName(info.param.name); });

struct F1Case {
  const char* highlighted;  // empty: F1 outside a menu
  int topic;
};
void PrintTo(const F1Case& c, std::ostream* os) {
  *os << '"' << c.highlighted << "\" -> " << c.topic;
}

class F1Test : public HelpTest, public ::testing::WithParamInterface<F1Case> {};

// F1 on a highlighted item shows its topic; an item without one, or F1 anywhere else, the
// contents. A control's name is no menu item: F1 with the focus on it shows the contents.
TEST_P(F1Test, ShowsTheItemsTopicOrTheContents) {
  form->help().helpRequested(GetParam().highlighted);
  EXPECT_THAT(helpTopicsShown(), ::testing::ElementsAre(GetParam().topic));
  EXPECT_EQ(count(Kind::Message), 0u);
}

INSTANTIATE_TEST_SUITE_P(MenuAndElsewhere, F1Test,
                         ::testing::Values(F1Case{"K1", 21}, F1Case{"New1", 19},
                                           F1Case{"Undo1", 37}, F1Case{"About1", 0},
                                           F1Case{"Help1", 0}, F1Case{"", 0}, F1Case{"Button9", 0}),
                         [](const auto& info) { return testName(info.param.highlighted); });

// Help asked on a control shows its topic by the nearest enclosing number, or nothing.
TEST_F(HelpTest, HelpOnAControlShowsItsNearestTopic) {
  form->help().controlHelpRequested("SBlong");
  form->help().controlHelpRequested("Panel2");
  form->help().controlHelpRequested("H3");
  EXPECT_THAT(helpTopicsShown(), ::testing::ElementsAre(4, 11));
}

TEST_F(HelpTest, ContentsCommandShowsTheContents) {
  EXPECT_TRUE(form->menu("Contents1"));
  EXPECT_THAT(helpTopicsShown(), ::testing::ElementsAre(0));
}

TEST_F(HelpTest, EachAboutCommandShowsOneBoxAndNothingElse) {
  EXPECT_TRUE(form->menu("About1"));
  EXPECT_TRUE(form->menu("About1"));
  ASSERT_EQ(platform->events().size(), 2u);
  EXPECT_EQ(platform->events()[0].kind, Kind::About);
  EXPECT_EQ(platform->events()[1].kind, Kind::About);
}

// A help file that cannot be read is reported with the path and why, and no help is shown;
// a named pipe in its place is refused at once, before the viewer would wait on it.
TEST_F(HelpTest, UnreadableHelpFileIsReported) {
  const UnwrittenPipe pipe(dir.file("pipe.html"));
  ASSERT_TRUE(pipe.made());
  const std::pair<std::string, std::string> cases[] = {
      {dir.file("nowhere/marivel.html"), "そのファイルはありません"},
      {dir.dir(), "通常のファイルではありません"},
      {pipe.path(), "通常のファイルではありません"},
  };
  for (const auto& [path, why] : cases) {
    SCOPED_TRACE(path);
    ::setenv("MARIVEL_HELP_FILE", path.c_str(), 1);
    platform->clearEvents();
    platform->queueAnswer(MessageAnswer::Ok);
    form->help().helpRequested("K1");
    ASSERT_EQ(platform->events().size(), 2u);
    EXPECT_EQ(platform->events()[0].kind, Kind::Beep);
    const MessageRequest& box = platform->events()[1].message;
    EXPECT_EQ(box.caption, "Marivel");
    EXPECT_THAT(box.buttons, ::testing::ElementsAre(MessageAnswer::Ok));
    EXPECT_EQ(box.text,
              path + "\r\rヘルプファイルを読めないため、ヘルプを表示できません。\r" + why);
  }
  EXPECT_FALSE(pipe.readerWaited());
}

TEST(HelpFilePath, SettingWinsElseTheBuildTreesCopyBesideTheProgram) {
  ::setenv("MARIVEL_HELP_FILE", "/somewhere/help.html", 1);
  EXPECT_EQ(helpFilePath(), "/somewhere/help.html");
  ::unsetenv("MARIVEL_HELP_FILE");
  // The test program lives in the build tree's bin/, as the programs do; the manual is in
  // the language of the window.
  const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  for (const auto& [language, name] : {std::pair{Language::Japanese, "marivel.html"},
                                       std::pair{Language::English, "marivel.en.html"}}) {
    setLanguage(language);
    const auto built = exeDir.parent_path() / "help" / name;
    EXPECT_TRUE(std::filesystem::exists(built)) << "the build copies " << name;
    EXPECT_EQ(helpFilePath(), built.string());
  }
  setLanguage(Language::Japanese);
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The ids of a help file's sections.
std::set<std::string> sectionsOf(const std::string& html) {
  std::set<std::string> ids;
  const std::regex id("id=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator();
       ++it)
    ids.insert((*it)[1].str());
  return ids;
}

class HelpFileContents : public ::testing::TestWithParam<const char*> {
 protected:
  static std::string helpFile(const char* name) {
    const char* source = std::getenv("MARIVEL_SOURCE_DIR");
    return source == nullptr ? std::string() : readText(std::string(source) + "/help/" + name);
  }
};

// Every number the window carries is a topic of the help file, listed in its contents.
TEST_P(HelpFileContents, HasASectionForEveryTopicInUse) {
  const std::string html = helpFile(GetParam());
  ASSERT_FALSE(html.empty());

  std::set<int> used;
  const ControlTable controls;
  for (const Control& c : controls.all())
    if (c.helpContext != 0) used.insert(c.helpContext);
  for (const MenuItem& item : MainMenuItems)
    if (item.helpContext != 0) used.insert(item.helpContext);
  ASSERT_FALSE(used.empty());

  const auto occurrences = [&html](const std::string& text) {
    std::size_t n = 0;
    for (auto at = html.find(text); at != std::string::npos; at = html.find(text, at + 1)) ++n;
    return n;
  };
  for (int topic : used) {
    const std::string id = "topic-" + std::to_string(topic);
    EXPECT_EQ(occurrences("id=\"" + id + "\""), 1u) << id;
    EXPECT_GE(occurrences("href=\"#" + id + "\""), 1u) << id << " is not in the contents";
  }
  // No link leads nowhere.
  const std::regex link("href=\"#([^\"]+)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator();
       ++it) {
    EXPECT_EQ(occurrences("id=\"" + (*it)[1].str() + "\""), 1u) << (*it)[1].str();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpFileContents,
                         ::testing::Values("marivel.html", "marivel.en.html"));

TEST(HelpFileLanguages, TheEnglishManualHasTheSameSectionsAsTheJapanese) {
  const std::string source = std::getenv("MARIVEL_SOURCE_DIR");
  const std::set<std::string> japanese = sectionsOf(readText(source + "/help/marivel.html"));
  ASSERT_FALSE(japanese.empty());
  EXPECT_EQ(sectionsOf(readText(source + "/help/marivel.en.html")), japanese);
}

}  // namespace
}  // namespace marivel::testing
