// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <filesystem>

#include "support/FormFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;
using Answer = MessageAnswer;
using Bytes = std::vector<std::uint8_t>;

constexpr WaveFormat Mono16{1, 1, 22050, 44100, 2, 16, 0};

Bytes pattern(std::size_t n) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = std::uint8_t(i * 7 + 3);
  return out;
}

std::string question(const std::string& path) {
  return path + "\r\rこのファイルは保存されていません。\r保存しますか？";
}

std::string warning(const std::string& path) {
  return path + "\r\rまだ保存されていません。\rこのまま終了しますか？";
}

class DocumentTest : public FormFixture {
 protected:
  // A 16-bit file unlike the new sound, so that an opened document shows in the format.
  std::string writeSound(const std::string& name, std::size_t bytes = 2000) {
    const Bytes samples = pattern(bytes);
    writeFile(dir.file(name), encodeWave(Mono16, samples.data(), std::uint32_t(bytes)));
    return dir.file(name);
  }
  std::string writeJunk(const std::string& name) {
    writeFile(dir.file(name), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '!', '!'});
    return dir.file(name);
  }
  // An opened file with an Apply on it: changed, and unlike a new document.
  std::string openChangedDocument() {
    const std::string path = writeSound("a.wav");
    form->WMDropFiles({path});
    form->click("Button7");
    EXPECT_FALSE(form->document().Saved);
    platform->clearEvents();
    return path;
  }
  void expectDocument(const std::string& caption, const WaveFormat& format, bool saved) {
    EXPECT_EQ(form->Caption(), caption);
    EXPECT_EQ(current().format, format);
    EXPECT_EQ(form->document().Saved, saved);
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> out;
    for (const PlatformEvent& e : platform->events())
      if (e.kind != Kind::Stop) out.push_back(e.kind);
    return out;
  }
  void expectQuestion(std::size_t index, const std::string& path) {
    const auto messages = platform->eventsOf(Kind::Message);
    ASSERT_GT(messages.size(), index);
    const MessageRequest& m = messages[index].message;
    EXPECT_EQ(m.caption, "確認");
    EXPECT_EQ(m.text, question(path));
    EXPECT_EQ(m.buttons, (std::vector<Answer>{Answer::Yes, Answer::No, Answer::Cancel}));
    EXPECT_EQ(m.icon, MessageIcon::Question);
  }
  std::string newDocumentPath() const { return dir.file("NewFile.wav"); }
};

// ---------------------------------------------------------------- New and the save question

struct NewCase {
  const char* name;
  Answer answer;
  bool dialog;                        // the Save As dialog appears
  std::optional<std::string> choice;  // its result (a name in the test directory)
  bool becomesNew;
  friend void PrintTo(const NewCase& c, std::ostream* os) { *os << c.name; }
};

class DocumentNewTest : public DocumentTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(DocumentNewTest, AnswerDecides) {
  const NewCase& c = GetParam();
  const std::string a = openChangedDocument();
  const SoundSlot changed = copyOfSound(current());
  platform->queueAnswer(c.answer);
  if (c.dialog) platform->queueChoice(c.choice ? std::optional(dir.file(*c.choice)) : std::nullopt);
  form->menu("New1");

  expectQuestion(0, a);
  EXPECT_EQ(platform->eventsOf(Kind::Beep).size(), 1u);
  if (c.dialog) {
    const auto dialogs = platform->eventsOf(Kind::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog.kind, FileDialogKind::Save);
    EXPECT_EQ(dialogs[0].dialog.title, "名前を付けて保存");
    EXPECT_EQ(dialogs[0].dialog.fileName, a);
  }
  if (c.choice) {
    EXPECT_EQ(readFile(dir.file(*c.choice)),
              encodeWave(changed.format, changed.data(), std::uint32_t(changed.byteCount)));
  }
  if (c.becomesNew) {
    expectDocument(newDocumentPath(), NewSoundFormat, true);
  } else {
    expectDocument("Marivel " + a, Mono16, false);
    EXPECT_EQ(*current().bytes, *changed.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DocumentNewTest,
    ::testing::Values(NewCase{"Cancel", Answer::Cancel, false, std::nullopt, false},
                      NewCase{"BoxClosed", Answer::Closed, false, std::nullopt, false},
                      NewCase{"No", Answer::No, false, std::nullopt, true},
                      // A cancelled Save As stops the command: the changes are kept.
                      NewCase{"YesThenCancel", Answer::Yes, true, std::nullopt, false},
                      NewCase{"YesThenSave", Answer::Yes, true, "b.wav", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentTest, YesWithAFailedSaveKeepsTheChanges) {
  const std::string a = openChangedDocument();
  platform->queueAnswer(Answer::Yes);
  platform->queueChoice(dir.file("missing/b.wav"));
  platform->queueAnswer(Answer::Ok);  // the failure's message
  form->menu("New1");
  const auto messages = platform->eventsOf(Kind::Message);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].message.text.find(dir.file("missing/b.wav")), std::string::npos);
  expectDocument("Marivel " + a, Mono16, false);
  EXPECT_EQ(form->DocumentPath(), a);
}

TEST_F(DocumentTest, SavedDocumentIsReplacedWithoutAQuestion) {
  form->menu("New1");
  EXPECT_EQ(count(Kind::Message), 0u);
  EXPECT_EQ(count(Kind::Beep), 0u);
}

// ---------------------------------------------------------------- Open

TEST_F(DocumentTest, OpenAsksBeforeTheDialogAndOpensTheChoice) {
  openChangedDocument();
  ASSERT_TRUE(form->menuEnabled("Undo1"));
  const std::string c = writeSound("c.wav", 300);
  platform->queueAnswer(Answer::No);
  platform->queueChoice(c);
  form->menu("Open1");
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Beep, Kind::Message, Kind::Dialog}));
  const PlatformEvent dialog = platform->eventsOf(Kind::Dialog)[0];
  EXPECT_EQ(dialog.dialog.kind, FileDialogKind::Open);
  EXPECT_EQ(dialog.dialog.title, "開く");
  expectDocument("Marivel " + c, Mono16, true);
  EXPECT_EQ(form->DocumentPath(), c);
  EXPECT_EQ(*current().bytes, pattern(300));
  EXPECT_EQ(current().sampleCount, 150);
  EXPECT_FALSE(form->menuEnabled("Undo1")) << "an open clears the history";
  EXPECT_EQ(state(), ScratchState::ssNone);
  EXPECT_FALSE(work().hasBytes());

  // The dialog starts at the file chosen last.
  platform->queueChoice(std::nullopt);
  form->menu("Open1");
  EXPECT_EQ(platform->eventsOf(Kind::Dialog).back().dialog.fileName, c);
  EXPECT_EQ(form->lastOpenPath(), c);
}

TEST_F(DocumentTest, OpenDialogsAddTheDefaultExtensionToATypedName) {
  const std::string path = writeSound("take.wav");
  platform->queueChoice(dir.file("take"));
  form->menu("Open1");
  EXPECT_EQ(form->Caption(), "Marivel " + path);
  EXPECT_EQ(current().format, Mono16);
  form->click("H6");
  platform->queueChoice(dir.file("take"));
  form->click("Panel3");
  EXPECT_EQ(form->MixFileName, path);
  EXPECT_EQ(form->Panel3.caption, "take.wav");
  EXPECT_EQ(count(Kind::Message), 0u) << "nothing failed to open";
}

TEST_F(DocumentTest, OpenSavedThenCancelledKeepsTheSavedDocument) {
  openChangedDocument();
  platform->queueAnswer(Answer::Yes);
  platform->queueChoice(dir.file("b.wav"));
  platform->queueChoice(std::nullopt);
  form->menu("Open1");
  expectDocument("Marivel " + dir.file("b.wav"), Mono16, true);
  EXPECT_TRUE(std::filesystem::exists(dir.file("b.wav")));
}

TEST_F(DocumentTest, OpenCancelledAtTheQuestionShowsNoDialog) {
  const std::string a = openChangedDocument();
  platform->queueAnswer(Answer::Cancel);
  form->menu("Open1");  // a dialog would find no choice queued and throw
  EXPECT_EQ(count(Kind::Dialog), 0u);
  expectDocument("Marivel " + a, Mono16, false);
}

// ---------------------------------------------------------------- the reader's messages

struct ReaderMessageCase {
  const char* name;
  Bytes file;        // empty: no file at all
  std::string text;  // "%" stands for the path
  bool discarded;    // the format was accepted before the failure
  friend void PrintTo(const ReaderMessageCase& c, std::ostream* os) { *os << c.name; }
};

class DocumentReaderMessageTest : public DocumentTest,
                                  public ::testing::WithParamInterface<ReaderMessageCase> {};

TEST_P(DocumentReaderMessageTest, BeepThenPlainBoxAndNothingChanges) {
  const ReaderMessageCase& c = GetParam();
  const std::string path = dir.file("x.wav");
  if (!c.file.empty()) writeFile(path, c.file);
  const SoundSlot before = copyOfSound(current());
  form->click("Button9");  // a built result, to see whether the reader discarded it
  platform->clearEvents();
  platform->queueAnswer(Answer::Ok);

  EXPECT_FALSE(form->hFileOpen(path));
  std::string text = c.text;
  if (const auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, path);
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Beep, Kind::Message}));
  const MessageRequest m = platform->eventsOf(Kind::Message)[0].message;
  EXPECT_EQ(m.caption, "Marivel");
  EXPECT_EQ(m.text, text);
  EXPECT_EQ(m.buttons, std::vector<Answer>{Answer::Ok});
  EXPECT_EQ(m.icon, MessageIcon::None);
  EXPECT_EQ(count(Kind::Stop), c.discarded ? 1u : 0u);
  EXPECT_EQ(state(), c.discarded ? ScratchState::ssNone : ScratchState::ssLength);
  EXPECT_EQ(*current().bytes, *before.bytes);
  EXPECT_EQ(current().format, before.format);
}

Bytes truncatedSound() {
  const Bytes samples = pattern(100);
  Bytes file = encodeWave(Mono16, samples.data(), 100);
  file.resize(file.size() - 1);
  return file;
}

Bytes stereoSound() {
  const Bytes samples = pattern(100);
  return encodeWave({1, 2, 22050, 88200, 4, 16, 0}, samples.data(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DocumentReaderMessageTest,
    ::testing::Values(ReaderMessageCase{"NotWave", Bytes(40, 'x'),
                                        "このファイルは\rWAVEファイルではありません", false},
                      ReaderMessageCase{"Stereo", stereoSound(),
                                        "この形式のファイルには\r対応しておりません", false},
                      ReaderMessageCase{
                          "Missing", {}, "%\r\rファイルのオープンに失敗しました。", false},
                      ReaderMessageCase{"Truncated", truncatedSound(),
                                        "%\r\rファイルのオープンに失敗しました。", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Save and Save As

TEST_F(DocumentTest, SaveOfANewDocumentWritesNewFileWithoutADialog) {
  form->click("Button7");
  form->menu("K1");
  EXPECT_EQ(count(Kind::Dialog), 0u);
  EXPECT_EQ(readFile(newDocumentPath()),
            encodeWave(NewSoundFormat, current().data(), std::uint32_t(current().byteCount)));
  expectDocument(newDocumentPath(), NewSoundFormat, true);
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
  EXPECT_EQ(form->DocumentPath(), saved);

  form->scroll("SBlong", 3);
  form->click("Button7");
  form->menu("K1");
  EXPECT_EQ(count(Kind::Dialog), 1u);
  EXPECT_EQ(readFile(saved),
            encodeWave(NewSoundFormat, current().data(), std::uint32_t(current().byteCount)));
  EXPECT_EQ(form->Caption(), "Marivel " + saved);
  EXPECT_FALSE(std::filesystem::exists(newDocumentPath()));
}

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
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_EQ(kinds(), std::vector<Kind>{Kind::Close});
}

TEST_F(DocumentTest, ClosingAChangedDocumentTakesTheAnswer) {
  const std::string a = openChangedDocument();
  for (const Answer answer : {Answer::No, Answer::Closed, Answer::Yes}) {
    platform->clearEvents();
    platform->queueAnswer(answer);
    EXPECT_EQ(form->FormCloseQuery(), answer == Answer::Yes);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Beep, Kind::Message}));
    const MessageRequest m = platform->eventsOf(Kind::Message)[0].message;
    EXPECT_EQ(m.caption, "警告");
    EXPECT_EQ(m.text, warning(a));
    EXPECT_EQ(m.buttons, (std::vector<Answer>{Answer::Yes, Answer::No}));
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
  }
  EXPECT_FALSE(std::filesystem::exists(newDocumentPath()));
  EXPECT_FALSE(form->document().Saved) << "closing saves nothing";
}

// ---------------------------------------------------------------- dropped files

TEST_F(DocumentTest, DroppedNonWaveShowsTheMessageAndAsksNothing) {
  const std::string a = openChangedDocument();
  platform->queueAnswer(Answer::Ok);
  form->WMDropFiles({writeJunk("junk.wav")});
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_EQ(platform->eventsOf(Kind::Message)[0].message.caption, "Marivel");
  expectDocument("Marivel " + a, Mono16, false);
}

TEST_F(DocumentTest, DroppedFileIsReadBeforeTheQuestionAndCancelKeepsTheOld) {
  const std::string a = openChangedDocument();
  const SoundSlot changed = copyOfSound(current());
  platform->queueAnswer(Answer::Cancel);
  form->WMDropFiles({writeSound("c.wav", 10), dir.file("unused.wav")});
  expectDocument("Marivel " + a, Mono16, false);
  EXPECT_EQ(*current().bytes, *changed.bytes);
  // The read discards first (the stop), then the question comes.
  const auto& events = platform->events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].kind, Kind::Stop);
  EXPECT_EQ(count(Kind::Message), 1u);
  expectQuestion(0, a);
}

TEST_F(DocumentTest, OfThreeDroppedFilesOnlyTheFirstIsOpened) {
  const std::string c = writeSound("c.wav", 64);
  form->WMDropFiles({c, writeJunk("j1.wav"), writeJunk("j2.wav")});
  EXPECT_EQ(count(Kind::Message), 0u);
  expectDocument("Marivel " + c, Mono16, true);
  EXPECT_EQ(*current().bytes, pattern(64));
}

TEST_F(DocumentTest, DroppedLongPathIsNeverCut) {
  // Longer than a file name may be, so in nested directories.
  std::string sub = dir.dir();
  for (int i = 0; i < 3; ++i) sub += std::string(100, char('p' + i)) + "/";
  std::filesystem::create_directories(sub);
  const std::string path = sub + "long.wav";
  const Bytes samples = pattern(20);
  writeFile(path, encodeWave(Mono16, samples.data(), 20));
  ASSERT_GT(path.size(), 255u);
  form->WMDropFiles({path});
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
    EXPECT_EQ(form->DocumentPath(), c);
    EXPECT_EQ(*current().bytes, pattern(40));
  }
}

TEST_F(DocumentTest, UnreadableArgumentKeepsTheNewDocument) {
  ScriptedPlatform own;
  own.queueAnswer(Answer::Ok);
  TForm1 started(own, {writeJunk("junk.wav")});
  started.FormCreate();
  EXPECT_EQ(own.eventsOf(Kind::Message).size(), 1u);
  EXPECT_EQ(started.Caption(), newDocumentPath());
  EXPECT_EQ(started.document().CurrentSound.format, NewSoundFormat);
  EXPECT_TRUE(started.document().Saved);
}

}  // namespace
}  // namespace marivel::testing
