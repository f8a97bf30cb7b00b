// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <algorithm>
#include <filesystem>

#include "app/RecentFiles.h"
#include "support/FormFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

// Checks the list of recently used files, first by itself over settings held in memory, then
// through the menu items that show it. An added path reaches the settings at once, so a second
// RecentFiles built on the same settings stands for the next run of the program. The paths lie
// under one key and the imported ones among them under another, and that mark decides whether a
// menu item reopens its file through Open or through Import. The menu tests make files of
// different sample counts, so the count of the current sound tells which file was loaded.
TEST(RecentFiles, NewestFirstOnceEachAndAtMostEight) {
  MemorySettings settings;
  RecentFiles recent(settings);
  for (int i = 1; i <= 10; ++i) recent.add("/sounds/" + std::to_string(i) + ".wav");
  ASSERT_EQ(recent.paths().size(), 8u);
  EXPECT_EQ(recent.paths().front(), "/sounds/10.wav");
  EXPECT_EQ(recent.paths().back(), "/sounds/3.wav");
  // A path already in the list moves to the front instead of entering twice. Nothing is pushed out
  // for it, so 10 slips to second place and 3 stays last.
  recent.add("/sounds/5.wav");
  ASSERT_EQ(recent.paths().size(), 8u);
  EXPECT_EQ(recent.paths()[0], "/sounds/5.wav");
  EXPECT_EQ(std::count(recent.paths().begin(), recent.paths().end(), "/sounds/5.wav"), 1);
  EXPECT_EQ(recent.paths()[1], "/sounds/10.wav");
  EXPECT_EQ(recent.paths().back(), "/sounds/3.wav");
  // The next run finds the list in the settings.
  EXPECT_EQ(RecentFiles(settings).paths(), recent.paths());
}

TEST(RecentFiles, KeepsAbsolutePathsAndNoMoreThanItShows) {
  MemorySettings settings;
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("/m/" + std::to_string(i));
  // Twelve stored paths, more than the list takes: the limit of eight holds for what is read from
  // the settings as well as for what is added.
  settings.setList("recentFiles", many);
  RecentFiles recent(settings);
  EXPECT_EQ(recent.paths().size(), 8u);
  // A relative path is resolved against the current directory when it is added, so the entry still
  // points at the same file when a later run starts elsewhere.
  recent.add("here.wav");
  EXPECT_EQ(recent.paths().front(), (std::filesystem::current_path() / "here.wav").string());
  // Dot segments are folded away: b/.. cancels out, which leaves /a/c.wav. Two spellings of one
  // file thus give one entry.
  recent.add("/a/./b/../c.wav");
  EXPECT_EQ(recent.paths().front(), "/a/c.wav");
}

TEST(RecentFiles, RemembersImportsBesideAListOfPathsAsOlderVersionsKeptIt) {
  using Entry = RecentFiles::Entry;
  MemorySettings settings;
  RecentFiles recent(settings);
  recent.add("/s/a.wav");
  recent.add("/s/b.flac", Entry::Imported);
  recent.add("/s/c.wav", Entry::Imported);
  // The kind belongs to the last add: c.wav came in as an import, and this add turns it into an
  // opened file without a second entry.
  recent.add("/s/c.wav");  // opened since
  const std::vector<std::string> paths{"/s/c.wav", "/s/b.flac", "/s/a.wav"};
  EXPECT_EQ(settings.list("recentFiles"), paths);
  const RecentFiles nextRun(settings);
  // Both the list in use and one read back from the settings must agree. The cast gives both
  // pointers one type, without which the braced list has no element type to deduce.
  for (const RecentFiles* list : {static_cast<const RecentFiles*>(&recent), &nextRun}) {
    EXPECT_EQ(list->paths(), paths);
    EXPECT_EQ(list->entry(0), Entry::Opened);
    EXPECT_EQ(list->entry(1), Entry::Imported);
    EXPECT_EQ(list->entry(2), Entry::Opened);
  }
  // An import pushed out of the list is forgotten, also when it comes back as opened.
  for (int i = 0; i < 8; ++i) recent.add("/s/" + std::to_string(i) + ".wav");
  // Eight adds have pushed b.flac out. Were its path still among the stored imports, the list read
  // back on the next line would call it imported.
  recent.add("/s/b.flac");
  EXPECT_EQ(RecentFiles(settings).entry(0), Entry::Opened);
  // A program that knows no imports kept only the paths.
  MemorySettings older;
  older.setList("recentFiles", {"/s/x.flac"});
  // An import mark whose path is not in the list: it must not touch x.flac, and the next add drops
  // it, so that only y.flac is left under this key.
  older.setList("recentImports", {"/s/gone.flac"});
  EXPECT_EQ(RecentFiles(older).entry(0), Entry::Opened);
  RecentFiles(older).add("/s/y.flac", Entry::Imported);
  EXPECT_EQ(older.list("recentImports"), std::vector<std::string>{"/s/y.flac"});
}

class RecentFilesMenuTest : public FormFixture {
 protected:
  std::string soundFile(const std::string& name, std::uint32_t samples) {
    // In 8-bit samples 128 is the zero level. One sample is one byte here, so the sample count
    // also serves as the byte count for encodeWave.
    const std::vector<std::uint8_t> silence(samples, 128);
    const std::string path = dir.file(name);
    writeFile(path, encodeWave(NewSoundFormat, silence.data(), samples));
    return path;
  }
  void openByDialog(const std::string& path) {
    // The choice has to be queued before the menu call, because the dialog takes it while that
    // call runs.
    platform->queueChoice(path);
    form->menu("Open1");
  }
};

TEST_F(RecentFilesMenuTest, OpenedAndSavedFilesComeFirstAndMissingOnesAreDisabled) {
  EXPECT_FALSE(form->menuEnabled("Recent1")) << "nothing yet";
  EXPECT_FALSE(form->menuVisible("RecentFile1"));
  const std::string a = soundFile("a.wav", 100), b = soundFile("b.wav", 200);
  openByDialog(a);
  openByDialog(b);
  platform->queueChoice(dir.file("c.wav"));
  form->menu("SaveAs1");
  ASSERT_EQ(form->recentFiles().paths(), (std::vector<std::string>{dir.file("c.wav"), b, a}));
  EXPECT_TRUE(form->menuEnabled("Recent1"));
  EXPECT_EQ(form->menuCaption("RecentFile1"), "&1 " + dir.file("c.wav"));
  EXPECT_EQ(form->menuCaption("RecentFile3"), "&3 " + a);
  EXPECT_TRUE(form->menuVisible("RecentFile3"));
  EXPECT_FALSE(form->menuVisible("RecentFile4"));

  // Nothing tells the form that the file is gone, so the item has to look for it on disk when its
  // state is asked for.
  std::filesystem::remove(b);
  EXPECT_FALSE(form->menuEnabled("RecentFile2"));
  EXPECT_TRUE(form->menuEnabled("RecentFile3"));
  // Drops the events of the dialogs above, so that the check for an empty list sees only what the
  // disabled item did.
  platform->clearEvents();
  form->menu("RecentFile2");
  EXPECT_TRUE(platform->events().empty()) << "a disabled item does nothing";

  form->menu("RecentFile3");
  EXPECT_EQ(form->documents().documentPath(), a);
  EXPECT_EQ(current().sampleCount(), 100);
  EXPECT_EQ(form->recentFiles().paths().front(), a);
}

// The menu shows exactly eight, each item the file of its place; the ninth newest is gone.
TEST_F(RecentFilesMenuTest, EightItemsEachOpenTheFileOfTheirPlace) {
  std::vector<std::string> opened;
  for (std::uint32_t i = 0; i < 9; ++i) {
    opened.push_back(soundFile(std::to_string(i) + ".wav", 100 + i));
    openByDialog(opened.back());
  }
  ASSERT_EQ(form->recentFiles().paths().size(), 8u);
  for (std::size_t place = 1; place <= 8; ++place) {
    const std::string item = "RecentFile" + std::to_string(place);
    // The newest file has place 1: place 1 is opened[8], place 8 is opened[1], and opened[0] has
    // no place left.
    const std::string& path = opened[9 - place];
    EXPECT_TRUE(form->menuVisible(item)) << item;
    EXPECT_TRUE(form->menuEnabled(item)) << item;
    EXPECT_EQ(form->menuCaption(item), "&" + std::to_string(place) + " " + path);
  }
  EXPECT_EQ(
      std::count(form->recentFiles().paths().begin(), form->recentFiles().paths().end(), opened[0]),
      0);
  // The file has 100 + 1 = 101 samples. Opening it moves it to the front, so the other seven go
  // down a place and opened[2] becomes the last.
  form->menu("RecentFile8");
  EXPECT_EQ(form->documents().documentPath(), opened[1]);
  EXPECT_EQ(current().sampleCount(), 101);
  EXPECT_EQ(form->menuCaption("RecentFile1"), "&1 " + opened[1]);
  EXPECT_EQ(form->menuCaption("RecentFile8"), "&8 " + opened[2]);
}

TEST_F(RecentFilesMenuTest, ChoosingOneAsksTheSaveQuestionAndUsesTheReader) {
  const std::string a = soundFile("a.wav", 300), b = soundFile("b.wav", 400);
  openByDialog(a);
  openByDialog(b);
  // Applies a new length, which leaves unsaved changes for the save question. The sound is then
  // 5512 samples long, half a second at 11025 per second (5512.5) rounded down, and no longer the
  // 400 samples of its file.
  form->scroll("SBlong", 5);
  form->click("Button7");
  ASSERT_FALSE(form->document().saved());

  platform->clearEvents();
  platform->queueAnswer(MessageAnswer::Cancel);
  form->menu("RecentFile2");
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_EQ(platform->eventsOf(Kind::Message)[0].message.caption, "確認");
  EXPECT_EQ(form->documents().documentPath(), b) << "cancelled: nothing opened";
  EXPECT_EQ(current().sampleCount(), 5512);

  // The cancelled attempt left the order of the list alone, so the second item is still a. This
  // time the changes are given up.
  platform->queueAnswer(MessageAnswer::No);
  form->menu("RecentFile2");
  EXPECT_EQ(form->documents().documentPath(), a);
  EXPECT_EQ(current().sampleCount(), 300);
  EXPECT_TRUE(form->document().saved());

  // What the file holds now decides, as for Open.
  writeFile(b, std::vector<std::uint8_t>(64, 'x'));
  platform->clearEvents();
  platform->queueAnswer(MessageAnswer::Ok);
  // Opening a put b in second place. The current sound is saved, so no question comes first and
  // the one message is the reader's refusal, after which a stays open.
  form->menu("RecentFile2");
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_EQ(platform->eventsOf(Kind::Message)[0].message.text,
            "このファイルは\rWAVEファイルではありません");
  EXPECT_EQ(form->documents().documentPath(), a);
}

TEST_F(RecentFilesMenuTest, AnImportedFileReopensThroughImport) {
  // A WAV that Open reads too: how it came in decides.
  const std::string a = soundFile("a.wav", 100), b = soundFile("b.wav", 200);
  ASSERT_TRUE(form->importExport().importFile(a));
  // An imported sound counts as unsaved, so opening b over it asks the save question. The answer
  // has to wait in the queue before the dialog is opened.
  platform->queueAnswer(MessageAnswer::No);
  openByDialog(b);
  ASSERT_EQ(form->recentFiles().paths(), (std::vector<std::string>{b, a}));
  platform->clearEvents();
  form->menu("RecentFile2");
  EXPECT_EQ(form->documents().caption(), "Marivel " + a + " から取り込み");
  // An import leaves the document without a path, though the list remembers where the sound came
  // from.
  EXPECT_EQ(form->documents().documentPath(), "");
  EXPECT_EQ(current().sampleCount(), 100);
  EXPECT_EQ(count(Kind::Message), 0u);
  EXPECT_EQ(form->recentFiles().paths().front(), a);
  EXPECT_EQ(form->recentFiles().entry(0), RecentFiles::Entry::Imported);
  // The sound was imported again and is unsaved again, so the question returns. b has moved to
  // second place and reopens as an opened file, with its plain path in the caption.
  platform->queueAnswer(MessageAnswer::No);
  form->menu("RecentFile2");
  EXPECT_EQ(form->documents().caption(), "Marivel " + b);
}

}  // namespace
}  // namespace marivel::testing
