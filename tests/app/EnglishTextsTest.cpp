// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The logic's texts in English: captions, hints, messages and dialog titles.
#include <gmock/gmock.h>

#include <cstdlib>

#include "app/Accessibility.h"
#include "app/Menu.h"
#include "app/edits/EditMode.h"
#include "support/FormFixture.h"
#include "support/SoundFiles.h"
#include "text/UiText.h"

namespace marivel {
namespace {

// Whether UTF-8 text holds a kana, a kanji or a full- or half-width form.
bool hasJapanese(const std::string& text) {
  // Moves on by one byte, not by one character: a continuation byte lies in 0x80 to 0xBF and so
  // cannot pass for the lead byte sought below.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The ranges tested below take three bytes in UTF-8, with a lead byte of 0xE0 to 0xEF. The
    // length test keeps the reads of the next two bytes inside the text, so a sequence cut off at
    // the end counts as no match.
    if ((c & 0xF0) != 0xE0 || i + 2 >= text.size()) continue;
    // Joins 4, 6 and 6 payload bits: 点 is E7 82 B9, which gives 0x7000 | 0x0080 | 0x0039 = 0x70B9,
    // inside the kanji range.
    const unsigned code = (c & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F);
    // The first range starts at 0x3000 so that Japanese punctuation such as 。 (0x3002) is found
    // along with the kana.
    if ((code >= 0x3000 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF) ||
        (code >= 0xFF00 && code <= 0xFFEF))
      return true;
  }
  return false;
}

class EnglishTexts : public testing::FormFixture {
 protected:
  void SetUp() override {
    // Set before the base fixture's SetUp, so that text made while it runs is already in English.
    setLanguage(Language::English);
    FormFixture::SetUp();
  }
  void TearDown() override {
    // The language is global state that outlives the fixture, so it goes back to Japanese for the
    // tests that follow.
    setLanguage(Language::Japanese);
    ::unsetenv("MARIVEL_HELP_FILE");
  }
  // A failed check does not end the test, so one run can name several untranslated texts; where
  // tells which control or item each came from.
  void expectEnglish(const std::string& where, const std::string& text) {
    EXPECT_FALSE(hasJapanese(text)) << where << ": " << text;
  }
};

TEST_F(EnglishTexts, ControlsAndMenusSpeakEnglish) {
  for (const char* mode : {"H1", "H2", "H3", "H4", "H5", "H6"}) {
    form->click(mode);
    // Walked again after each click, so that texts a mode changes are checked while that mode is
    // chosen.
    for (const Control& c : form->controls().all()) {
      expectEnglish(c.name, c.caption);
      expectEnglish(c.name, c.hint);
      expectEnglish(c.name, accessibleName(c));
      expectEnglish(c.name, accessibleDescription(c));
    }
  }
  for (const MenuItem& item : MainMenuItems) {
    // The language menu names each language in its own words.
    if (item.parent != "Language1" && item.name != "Language1")
      expectEnglish(std::string(item.name), uiString(item.caption));
  }
  // Exact texts, because an empty or wrong caption would pass the check for Japanese. The loop
  // above has left H6 chosen.
  EXPECT_EQ(control("Label9").caption, "1s");
  EXPECT_EQ(control("Label14").caption, "0.00100s");
  EXPECT_EQ(control("Label12").caption, "1.00s");
  EXPECT_EQ(control("Button5").caption, "Apply");
  EXPECT_EQ(control("Image2").hint, "Point 1/40: 50");
}

// Each mode of the registry: its button, its labels and the Apply the undo menu item names.
TEST_F(EnglishTexts, EveryEditModeSpeaksEnglish) {
  for (const EditMode* mode : editModeList()) {
    const std::string id(mode->id);
    // The mode's id is also the name of its button, so it serves both for the click and for
    // looking up the caption.
    form->click(id);
    for (const char* shown : {"Label1", "Label2", "Label3"})
      expectEnglish(id + " " + shown, control(shown).caption);
    expectEnglish(id, control(id).caption);
    form->click("Button5");
    // Read right after Button5, so that the item names this mode's Apply and not the previous
    // one's.
    const std::string undo = form->menuCaption("Undo1");
    EXPECT_THAT(undo, ::testing::StartsWith("&Undo Apply ")) << id;
    expectEnglish(id + " Undo1", undo);
  }
}

TEST_F(EnglishTexts, MessagesAndDialogsSpeakEnglish) {
  const std::string notWave = dir.file("not-a-wave.wav");
  testing::writeFile(notWave, {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
  // Each of these shows a message box or a file dialog.
  platform->queueChoice(notWave);
  // Answers are queued ahead of the command, which takes them while it runs: the file for the
  // dialog, then the button for the message about it.
  platform->queueAnswer(MessageAnswer::Ok);
  form->menu("Open1");
  platform->queueChoice(dir.file("missing.wav"));
  platform->queueAnswer(MessageAnswer::Ok);
  form->menu("Open1");
  form->click("Button7");  // unsaved now
  // Cancel keeps the unsaved sound, so mayClose below still has something to ask about.
  platform->queueAnswer(MessageAnswer::Cancel);
  form->menu("New1");
  platform->queueAnswer(MessageAnswer::No);
  form->mayClose();
  // The folder does not exist, so the save fails after its dialog and adds a message.
  platform->queueChoice(dir.file("no-such-folder/a.wav"));
  platform->queueAnswer(MessageAnswer::Ok);
  form->menu("SaveAs1");
  form->click("H6");
  // No file is chosen here: the dialog's title is still recorded, but no message follows.
  platform->queueChoice(std::nullopt);
  form->click("Panel3");
  ::setenv("MARIVEL_HELP_FILE", dir.file("no-help.html").c_str(), 1);
  platform->queueAnswer(MessageAnswer::Ok);
  form->menu("Contents1");

  std::vector<std::string> captions;
  for (const PlatformEvent& event : platform->eventsOf(PlatformEvent::Kind::Message)) {
    captions.push_back(event.message.caption);
    expectEnglish("message", event.message.text);
    for (MessageAnswer button : event.message.buttons)
      expectEnglish("button", buttonCaption(button));
  }
  // Not a WAVE file, not opened, unsaved on New and on closing, not saved, no help file.
  EXPECT_THAT(captions, ::testing::ElementsAre("Marivel", "Marivel", "Confirm", "Warning",
                                               "Marivel", "Marivel"));
  std::vector<std::string> titles;
  for (const PlatformEvent& event : platform->eventsOf(PlatformEvent::Kind::Dialog))
    titles.push_back(event.dialog.title);
  EXPECT_THAT(titles, ::testing::ElementsAre("Open", "Open", "Save As", "File to mix in"));
  EXPECT_STREQ(buttonCaption(MessageAnswer::Yes), "&Yes");
}

TEST_F(EnglishTexts, AnImportTellsItsChangesInEnglish) {
  const std::string path = dir.file("take.wav");
  // A tenth of a second (4800 frames at 48000 Hz), stereo and 24-bit, so that channels, rate and
  // sample size all have to change and the notice has three lines to tell.
  ASSERT_TRUE(testing::writeSoundFile(
      path, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000,
      testing::frames(4800, 2, [](std::size_t f, int) { return testing::sine(500, 48000, f); })));
  platform->queueChoice(path);
  platform->queueAnswer(MessageAnswer::Ok);
  form->menu("Import1");
  ASSERT_EQ(platform->eventsOf(PlatformEvent::Kind::Dialog).size(), 1u);
  EXPECT_EQ(platform->eventsOf(PlatformEvent::Kind::Dialog)[0].dialog.title, "Import");
  const std::vector<PlatformEvent> notices = platform->eventsOf(PlatformEvent::Kind::Message);
  // Stops on a wrong count, since the next check reads the first element.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].message.text, path +
                                         "\r\rImported with these changes:"
                                         "\rMixed 2 channels down to mono."
                                         "\rChanged the sampling rate from 48000 Hz to 44100 Hz."
                                         "\rConverted 24-bit samples to 16 bits.");
  EXPECT_EQ(form->documents().caption(), "Marivel " + path + " (imported)");
}

struct FormatCase {
  Language language;
  const char* pattern;
  // The list does not own its strings: they live as long as the array of cases, so a copy of a
  // case must not outlive that array.
  std::initializer_list<std::string> values;
  const char* expected;
};

TEST(UiFormat, PutsTheValuesWhereTheTranslatedPatternSays) {
  // The Japanese pattern is also what the translation is found by. Values go in by number, not by
  // position, so "%2と%1" with a and b gives "bとa"; a number may repeat, and one without a value,
  // like a bare %, stays as written.
  const FormatCase cases[] = {
      {Language::Japanese, "点 %1/%2: %3", {"2", "40", "50"}, "点 2/40: 50"},
      {Language::English, "点 %1/%2: %3", {"2", "40", "50"}, "Point 2/40: 50"},
      {Language::Japanese, "%2と%1", {"a", "b"}, "bとa"},
      {Language::Japanese, "%1%1 %3 100%", {"x", "y"}, "xx %3 100%"},  // no third value
  };
  for (const FormatCase& c : cases) {
    setLanguage(c.language);
    EXPECT_EQ(uiFormat(c.pattern, c.values), c.expected) << c.pattern;
  }
  setLanguage(Language::Japanese);
}

}  // namespace
}  // namespace marivel
