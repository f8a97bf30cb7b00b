// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "DocumentFixture.h"

namespace marivel::testing {
namespace {

// A new sound is never saved where the user would not look, nor over the last new one.
TEST_F(DocumentTest, SaveOfANewDocumentAsksForANameInTheMusicFolder) {
  // It ends in a separator, since the names below are appended to it directly.
  const std::string music = useMusicFolder();
  // The second round starts from a document already saved as laser.wav. New has to forget that
  // path, or K1 would write the coin sound over laser.wav without a dialog.
  for (const std::string name : {"laser.wav", "coin.wav"}) {
    form->menu("New1");
    form->click("Button7");
    // The designed path names the document until it is saved.
    expectDocument(newDocumentPath(), NewSoundFormat, false);
    EXPECT_EQ(form->documents().documentPath(), newDocumentPath());
    platform->clearEvents();
    // The scripted platform takes its reply from a queue, so the choice has to be there before the
    // command opens the dialog.
    platform->queueChoice(music + name);
    form->menu("K1");
    const auto dialogs = platform->eventsOf(Kind::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog.kind, FileDialogKind::Save);
    EXPECT_EQ(dialogs[0].dialog.title, "名前を付けて保存");
    // The dialog proposes the design name inside the music folder, although documentPath() still
    // points to a place outside it.
    EXPECT_EQ(dialogs[0].dialog.fileName, music + "NewFile.wav");
    EXPECT_EQ(readFile(music + name),
              encodeWave(NewSoundFormat, current().data(), std::uint32_t(current().byteCount())));
    expectDocument("Marivel " + music + name, NewSoundFormat, true);
  }
  EXPECT_TRUE(std::filesystem::exists(music + "laser.wav"));
  EXPECT_FALSE(std::filesystem::exists(newDocumentPath()));
  EXPECT_FALSE(std::filesystem::exists(music + "NewFile.wav"));
}

// Sets HOME for the test's time.
class HomeFolder {
 public:
  explicit HomeFolder(const std::string& home) {
    // getenv returns a pointer into the environment that the setenv below may invalidate, so the
    // value is copied into a string first.
    if (const char* was = std::getenv("HOME")) old_ = was;
    ::setenv("HOME", home.c_str(), 1);
  }
  ~HomeFolder() {
    // An empty optional means that HOME was not set at all, which differs from an empty value, so
    // the variable is removed again rather than set to "".
    if (old_)
      ::setenv("HOME", old_->c_str(), 1);
    else
      ::unsetenv("HOME");
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(DocumentTest, DialogsStartInTheMusicFolderElseAtHome) {
  const std::string home = dir.file("home/");
  std::filesystem::create_directory(home);
  // Restores HOME at the end of the test, also when ASSERT_EQ in the loop returns early.
  const HomeFolder atHome(home);
  // A folder named with or without its trailing separator gives the same result; a folder that
  // does not exist and an empty name both fall back to HOME.
  const struct {
    std::string music;   // what the desktop names
    std::string folder;  // where the dialogs start
  } cases[] = {{useMusicFolder(), dir.file("Music/")},
               {dir.file("Music"), dir.file("Music/")},
               {dir.file("no such folder"), home},
               {"", home}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.music);
    start({});
    // The folder is named after the form has started, so the expectations hold only if it is
    // looked up later than that, when a dialog needs it.
    platform->userMusicFolder = c.music;
    for (const char* item : {"SaveAs1", "K1", "Open1", "Import1", "Export1"}) {
      platform->queueChoice(std::nullopt);
      form->menu(item);
    }
    // The indexes follow the menu order above: K1 on an unnamed document opens the save dialog
    // just as SaveAs1 does, and Export1 proposes a name without an extension.
    const auto dialogs = platform->eventsOf(Kind::Dialog);
    ASSERT_EQ(dialogs.size(), 5u);
    EXPECT_EQ(dialogs[0].dialog.fileName, c.folder + "NewFile.wav");
    EXPECT_EQ(dialogs[1].dialog.fileName, c.folder + "NewFile.wav");
    EXPECT_EQ(dialogs[2].dialog.folder, c.folder);
    EXPECT_EQ(dialogs[3].dialog.folder, c.folder);
    EXPECT_EQ(dialogs[4].dialog.fileName, c.folder + "NewFile");
  }
}

// The dialog asked about the name it was given; the extension added after it makes another.
TEST_F(DocumentTest, AFileThatTheAddedExtensionNamesIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string target = dir.file("laser.wav");
  const Bytes old = pattern(10);
  form->click("Button7");
  // Yes has to come last: it saves the document under a name, after which K1 would write without
  // asking. No and Closed leave it unnamed, so the next K1 opens the dialog again.
  for (const Answer answer : {Answer::No, Answer::Closed, Answer::Yes}) {
    writeFile(target, old);
    platform->clearEvents();
    platform->queueChoice(dir.file("laser"));
    platform->queueAnswer(answer);
    form->menu("K1");
    ASSERT_EQ(count(Kind::Message), 1u);
    const MessageRequest m = platform->eventsOf(Kind::Message)[0].message;
    EXPECT_EQ(m.caption, "名前を付けて保存");
    EXPECT_EQ(m.text, target + " は既に存在します。\r置き換えますか？");
    EXPECT_EQ(m.buttons, (std::vector<Answer>{Answer::Yes, Answer::No}));
    EXPECT_EQ(m.defaultButton, Answer::No);
    EXPECT_EQ(form->document().saved(), answer == Answer::Yes);
    EXPECT_EQ(readFile(target) == old, answer != Answer::Yes);
  }
  // A name the dialog itself asked about is not asked about again.
  platform->clearEvents();
  form->click("Button7");
  platform->queueChoice(target);
  form->menu("SaveAs1");
  EXPECT_EQ(count(Kind::Message), 0u);
  EXPECT_TRUE(form->document().saved());
}

struct SaveAsCase {
  const char* choice;
  const char* saved;  // the file name that is written and shown
  friend void PrintTo(const SaveAsCase& c, std::ostream* os) { *os << c.choice; }
};

class DocumentSaveAsTest : public DocumentTest, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(DocumentSaveAsTest, CaptionAndLaterSaveTarget) {
  const std::string saved = dir.file(GetParam().saved);
  form->click("Button7");
  platform->queueChoice(dir.file(GetParam().choice));
  form->menu("SaveAs1");
  expectDocument("Marivel " + saved, NewSoundFormat, true);
  EXPECT_EQ(form->documents().documentPath(), saved);

  // A different length makes the sound differ from what SaveAs1 wrote, so the comparison below
  // fails if K1 does not write again.
  form->scroll("SBlong", 3);
  form->click("Button7");
  form->menu("K1");
  // The events were not cleared, so this one dialog is the one from SaveAs1: K1 opened none.
  EXPECT_EQ(count(Kind::Dialog), 1u);
  EXPECT_EQ(readFile(saved),
            encodeWave(NewSoundFormat, current().data(), std::uint32_t(current().byteCount())));
  EXPECT_EQ(form->documents().caption(), "Marivel " + saved);
  EXPECT_FALSE(std::filesystem::exists(newDocumentPath()));
}

// A name without an extension gets .wav, so "named" becomes named.wav, while take.two keeps its
// own ending.
INSTANTIATE_TEST_SUITE_P(Names, DocumentSaveAsTest,
                         ::testing::Values(SaveAsCase{"b.wav", "b.wav"},
                                           SaveAsCase{"named", "named.wav"},
                                           SaveAsCase{"take.two", "take.two"}));

TEST_F(DocumentTest, CancelledSaveAsChangesNothing) {
  form->click("Button7");
  platform->queueChoice(std::nullopt);
  form->menu("SaveAs1");
  expectDocument(newDocumentPath(), NewSoundFormat, false);
  EXPECT_FALSE(std::filesystem::exists(newDocumentPath()));
}

// ---------------------------------------------------------------- closing

TEST_F(DocumentTest, ClosingASavedDocumentAsksNothing) {
  form->menu("Exit1");
  EXPECT_TRUE(platform->closeRequested());
  // Exit1 merely requests the close; mayClose() is where a question would be asked. It adds no
  // event here, so the list below holds just the request.
  EXPECT_TRUE(form->mayClose());
  EXPECT_EQ(kinds(), std::vector<Kind>{Kind::Close});
}

TEST_F(DocumentTest, ClosingAChangedDocumentTakesTheAnswer) {
  const std::string a = openChangedDocument();
  // In this box Yes means leave without saving, the opposite of the save question, where Yes
  // saves. The document stays changed after each answer, so one opened file serves the three
  // rounds.
  for (const Answer answer : {Answer::No, Answer::Closed, Answer::Yes}) {
    platform->clearEvents();
    platform->queueAnswer(answer);
    EXPECT_EQ(form->mayClose(), answer == Answer::Yes);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Beep, Kind::Message}));
    const MessageRequest m = platform->eventsOf(Kind::Message)[0].message;
    EXPECT_EQ(m.caption, "警告");
    EXPECT_EQ(m.text, warning(a));
    EXPECT_EQ(m.buttons, (std::vector<Answer>{Answer::Yes, Answer::No}));
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.defaultButton, Answer::No) << "a stray Return keeps the work";
  }
  EXPECT_FALSE(std::filesystem::exists(newDocumentPath()));
  EXPECT_FALSE(form->document().saved()) << "closing saves nothing";
}

// ---------------------------------------------------------------- dropped files

TEST_F(DocumentTest, DroppedNonWaveShowsTheMessageAndAsksNothing) {
  const std::string a = openChangedDocument();
  platform->queueAnswer(Answer::Ok);
  form->filesDropped({writeJunk("junk.wav")});
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_EQ(platform->eventsOf(Kind::Message)[0].message.caption, "Marivel");
  expectDocument("Marivel " + a, Mono16, false);
}

TEST_F(DocumentTest, DroppedFileIsReadBeforeTheQuestionAndCancelKeepsTheOld) {
  const std::string a = openChangedDocument();
  const SoundSlot changed = copyOfSound(current());
  platform->queueAnswer(Answer::Cancel);
  form->filesDropped({writeSound("c.wav", 10), dir.file("unused.wav")});
  expectDocument("Marivel " + a, Mono16, false);
  EXPECT_EQ(*current().bytes(), *changed.bytes());
  // The read discards first (the stop), then the question comes.
  const auto& events = platform->events();
  ASSERT_FALSE(events.empty());
  // Looks at the raw events because kinds() leaves Stop out.
  EXPECT_EQ(events[0].kind, Kind::Stop);
  EXPECT_EQ(count(Kind::Message), 1u);
  expectQuestion(0, a);
}

TEST_F(DocumentTest, OfThreeDroppedFilesOnlyTheFirstIsOpened) {
  const std::string c = writeSound("c.wav", 64);
  // The two junk files would each raise a message if they were tried, so a count of zero shows
  // they were ignored.
  form->filesDropped({c, writeJunk("j1.wav"), writeJunk("j2.wav")});
  EXPECT_EQ(count(Kind::Message), 0u);
  expectDocument("Marivel " + c, Mono16, true);
  EXPECT_EQ(*current().bytes(), pattern(64));
}

TEST_F(DocumentTest, DroppedLongPathIsNeverCut) {
  // Longer than a file name may be, so in nested directories.
  std::string sub = dir.dir();
  // Three components of 100 letters and a separator add 303 characters, past 255 in total while
  // each name stays well below it.
  for (int i = 0; i < 3; ++i) sub += std::string(100, char('p' + i)) + "/";
  std::filesystem::create_directories(sub);
  const std::string path = sub + "long.wav";
  const Bytes samples = pattern(20);
  writeFile(path, encodeWave(Mono16, samples.data(), 20));
  ASSERT_GT(path.size(), 255u);
  form->filesDropped({path});
  EXPECT_EQ(count(Kind::Message), 0u);
  expectDocument("Marivel " + path, Mono16, true);
}

// ---------------------------------------------------------------- the command line

TEST_F(DocumentTest, StartOpensOnlyTheFirstArgument) {
  const std::string c = writeSound("c.wav", 40);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{c}, std::vector<std::string>{c, writeJunk("junk.wav")}}) {
    start(arguments);
    EXPECT_EQ(count(Kind::Message), 0u);
    expectDocument("Marivel " + c, Mono16, true);
    EXPECT_EQ(form->documents().documentPath(), c);
    EXPECT_EQ(*current().bytes(), pattern(40));
  }
}

TEST_F(DocumentTest, UnreadableArgumentKeepsTheNewDocument) {
  // The message comes while the form starts, so its answer must be queued first. Declared before
  // the form, the platform also outlives it.
  ScriptedPlatform own;
  own.queueAnswer(Answer::Ok);
  MainForm started(own, {writeJunk("junk.wav")});
  started.start();
  EXPECT_EQ(own.eventsOf(Kind::Message).size(), 1u);
  EXPECT_EQ(started.documents().caption(), newDocumentPath());
  EXPECT_EQ(started.document().current().format(), NewSoundFormat);
  EXPECT_TRUE(started.document().saved());
}

}  // namespace
}  // namespace marivel::testing
