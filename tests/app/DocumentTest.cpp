// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "DocumentFixture.h"

namespace marivel::testing {
namespace {

// ---------------------------------------------------------------- New and the save question

struct NewCase {
  const char* name;
  Answer answer;
  bool dialog;                        // the Save As dialog appears
  std::optional<std::string> choice;  // its result (a name in the test directory)
  // False means that the opened file stays, changes included.
  bool becomesNew;
  friend void PrintTo(const NewCase& c, std::ostream* os) { *os << c.name; }
};

class DocumentNewTest : public DocumentTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(DocumentNewTest, AnswerDecides) {
  const NewCase& c = GetParam();
  const std::string a = openChangedDocument();
  const SoundSlot changed = copyOfSound(current());
  platform->queueAnswer(c.answer);
  // A dialog with no choice queued throws, so a row that expects none also fails if one appears. A
  // queued nullopt cancels the dialog.
  if (c.dialog) platform->queueChoice(c.choice ? std::optional(dir.file(*c.choice)) : std::nullopt);
  form->menu("New1");

  expectQuestion(0, a);
  EXPECT_EQ(platform->eventsOf(Kind::Beep).size(), 1u);
  if (c.dialog) {
    const auto dialogs = platform->eventsOf(Kind::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialog.kind, FileDialogKind::Save);
    EXPECT_EQ(dialogs[0].dialog.title, "名前を付けて保存");
    // Yes offers the file's own path in Save As instead of writing over it at once, as K1 does for
    // a named document.
    EXPECT_EQ(dialogs[0].dialog.fileName, a);
  }
  // The file is compared with the copy taken before the command, because by now current() is the
  // fresh sound.
  if (c.choice) {
    EXPECT_EQ(readFile(dir.file(*c.choice)),
              encodeWave(changed.format(), changed.data(), std::uint32_t(changed.byteCount())));
  }
  if (c.becomesNew) {
    expectDocument(newDocumentPath(), NewSoundFormat, true);
  } else {
    expectDocument("Marivel " + a, Mono16, false);
    EXPECT_EQ(*current().bytes(), *changed.bytes());
  }
}

// The labels become part of the test names, where GoogleTest accepts letters, digits and
// underscores; each has to be unique.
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
  // The directory is not created, so the write fails. The answers are used in order: Yes for the
  // save question, Ok for the failure.
  platform->queueChoice(dir.file("missing/b.wav"));
  platform->queueAnswer(Answer::Ok);  // the failure's message
  form->menu("New1");
  const auto messages = platform->eventsOf(Kind::Message);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].message.text.find(dir.file("missing/b.wav")), std::string::npos);
  expectDocument("Marivel " + a, Mono16, false);
  // The name that failed is not adopted, and New stops as if the dialog had been cancelled.
  EXPECT_EQ(form->documents().documentPath(), a);
}

TEST_F(DocumentTest, SavedDocumentIsReplacedWithoutAQuestion) {
  form->menu("New1");
  EXPECT_EQ(count(Kind::Message), 0u);
  EXPECT_EQ(count(Kind::Beep), 0u);
}

// ---------------------------------------------------------------- Open

TEST_F(DocumentTest, OpenAsksBeforeTheDialogAndOpensTheChoice) {
  openChangedDocument();
  // Undo1 has to be enabled here, or its being disabled at the end would prove nothing.
  ASSERT_TRUE(form->menuEnabled("Undo1"));
  const std::string c = writeSound("c.wav", 300);
  platform->queueAnswer(Answer::No);
  platform->queueChoice(c);
  form->menu("Open1");
  // openChangedDocument() cleared the events, so apart from Stop, which kinds() leaves out, this
  // is the whole sequence: the question comes before the dialog.
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Beep, Kind::Message, Kind::Dialog}));
  const PlatformEvent dialog = platform->eventsOf(Kind::Dialog)[0];
  EXPECT_EQ(dialog.dialog.kind, FileDialogKind::Open);
  EXPECT_EQ(dialog.dialog.title, "開く");
  expectDocument("Marivel " + c, Mono16, true);
  EXPECT_EQ(form->documents().documentPath(), c);
  EXPECT_EQ(*current().bytes(), pattern(300));
  // 300 bytes at 2 bytes a sample make 150 samples.
  EXPECT_EQ(current().sampleCount(), 150);
  EXPECT_FALSE(form->menuEnabled("Undo1")) << "an open clears the history";
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_FALSE(work().hasBytes());

  // The dialog starts at the file chosen last.
  platform->queueChoice(std::nullopt);
  form->menu("Open1");
  // The events still hold the first dialog, so back() picks the one just cancelled; cancelling
  // leaves the last path alone.
  EXPECT_EQ(platform->eventsOf(Kind::Dialog).back().dialog.fileName, c);
  EXPECT_EQ(form->documents().lastOpenPath(), c);
}

TEST_F(DocumentTest, OpenDialogsAddTheDefaultExtensionToATypedName) {
  const std::string path = writeSound("take.wav");
  platform->queueChoice(dir.file("take"));
  form->menu("Open1");
  EXPECT_EQ(form->documents().caption(), "Marivel " + path);
  EXPECT_EQ(current().format(), Mono16);
  // The mix file is chosen through another dialog, and the same rule has to hold there: "take"
  // gives the full path of take.wav, while the panel shows the bare name.
  form->click("H6");
  platform->queueChoice(dir.file("take"));
  form->click("Panel3");
  EXPECT_EQ(form->editModes().mixFile(), path);
  EXPECT_EQ(form->controls()["Panel3"].caption, "take.wav");
  EXPECT_EQ(count(Kind::Message), 0u) << "nothing failed to open";
}

TEST_F(DocumentTest, OpenSavedThenCancelledKeepsTheSavedDocument) {
  openChangedDocument();
  platform->queueAnswer(Answer::Yes);
  platform->queueChoice(dir.file("b.wav"));
  // The choices are used in order: b.wav answers Save As, nullopt cancels the Open dialog after
  // it. The save has already happened by then and stands.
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

  form->filesDropped({path});
  std::string text = c.text;
  if (const auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, path);
  // kinds() leaves Stop out, so this list is the same for each row; the stop is counted separately
  // below.
  EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Beep, Kind::Message}));
  const MessageRequest m = platform->eventsOf(Kind::Message)[0].message;
  EXPECT_EQ(m.caption, "Marivel");
  EXPECT_EQ(m.text, text);
  EXPECT_EQ(m.buttons, std::vector<Answer>{Answer::Ok});
  EXPECT_EQ(m.icon, MessageIcon::None);
  EXPECT_EQ(count(Kind::Stop), c.discarded ? 1u : 0u);
  // Accepting the format throws the built result away before the samples are read. A truncated
  // file therefore costs the user that result, though the sound itself stays untouched.
  EXPECT_EQ(state(), c.discarded ? BuiltResult::None : BuiltResult::Length);
  EXPECT_EQ(*current().bytes(), *before.bytes());
  EXPECT_EQ(current().format(), before.format());
}

Bytes truncatedSound() {
  const Bytes samples = pattern(100);
  Bytes file = encodeWave(Mono16, samples.data(), 100);
  // The header was written for 100 bytes of samples; cutting the file's last byte leaves it one
  // short of what it announces.
  file.resize(file.size() - 1);
  return file;
}

// A format that neither the reader nor Import knows (a stereo PCM file is offered to Import).
Bytes unknownFormatSound() {
  const Bytes samples = pattern(100);
  // The other fields agree with each other, so the first is what gets the file refused: 2 channels
  // × 16 bits are 4 bytes a frame, and 22050 × 4 = 88200.
  return encodeWave({0x1234, 2, 22050, 88200, 4, 16, 0}, samples.data(), 100);
}

// Just the truncated file gets past the format check, so it alone expects the discard.
INSTANTIATE_TEST_SUITE_P(
    Files, DocumentReaderMessageTest,
    ::testing::Values(ReaderMessageCase{"NotWave", Bytes(40, 'x'),
                                        "このファイルは\rWAVEファイルではありません", false},
                      ReaderMessageCase{"UnknownFormat", unknownFormatSound(),
                                        "この形式のファイルには\r対応しておりません", false},
                      ReaderMessageCase{
                          "Missing", {}, "%\r\rファイルのオープンに失敗しました。", false},
                      ReaderMessageCase{"Truncated", truncatedSound(),
                                        "%\r\rファイルのオープンに失敗しました。", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Save and Save As

}  // namespace
}  // namespace marivel::testing
