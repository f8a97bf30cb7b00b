// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "app/ImportExport.h"
#include "support/FormFixture.h"
#include "support/SoundFiles.h"
#include "support/UnwrittenPipe.h"
#include "text/UiText.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

// Drives import and export through the main form, with a scripted platform standing in for dialogs
// and message boxes. A test writes sound files into the fixture's directory, queues the choices
// and answers the form will ask for, then triggers a menu item, a drop or a direct call. It then
// checks the recorded platform events, the current sound, and the document's path, caption and
// saved flag. Queueing has to come first, because the form asks while the triggering call runs. A
// parameterised fixture built on this one repeats the import offer for three ways of bringing in a
// file, and the wording of the import notice is tested without a form.
class ImportExportTest : public FormFixture {
 protected:
  // A stereo 48 kHz 24-bit WAV of a quiet tone, as recorders make them.
  std::string writeStereo(const std::string& name, std::size_t count = 4800) {
    const std::string path = dir.file(name);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(
        writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000,
                       frames(count, 2, [](std::size_t f, int) { return sine(500, 48000, f); })));
    return path;
  }
  std::string writeMono22k(const std::string& name) {
    // Already mono, 16-bit and at a rate that import keeps, so importing it produces no notice.
    // Tests that count messages rely on that.
    const std::string path = dir.file(name);
    EXPECT_TRUE(
        writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050,
                       frames(2205, 1, [](std::size_t f, int) { return sine(500, 22050, f); })));
    return path;
  }
  // A change to the document, so that the save question is asked.
  void change() {
    // On a failure the assertion below leaves only this helper; the calling test still runs on.
    form->click("Button5");
    ASSERT_FALSE(form->document().saved());
  }
  // Built anew from the recorded events at each call, so indexes count from the start of the test
  // or from the last clearEvents().
  std::vector<PlatformEvent> messages() const { return platform->eventsOf(Kind::Message); }
};

TEST_F(ImportExportTest, AStereoRecordingBecomesAnUnsavedMonoDocumentWithoutAPath) {
  const std::string path = writeStereo("take.wav");
  // Kept from before the import so that the last check can show that the source file was not
  // rewritten.
  const std::vector<std::uint8_t> source = readFile(path);
  platform->queueChoice(path);
  form->menu("Import1");

  const std::vector<PlatformEvent> dialogs = platform->eventsOf(Kind::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].dialog.title, "取り込み");
  EXPECT_EQ(dialogs[0].dialog.type, FileType::AnyAudio);
  // Byte rate and block size follow from the rest: one channel of 16 bits is 2 bytes a sample, and
  // 44100 * 2 = 88200.
  EXPECT_EQ(current().format(), (WaveFormat{1, 1, 44100, 88200, 2, 16, 0}));
  // The 4800 frames at 48000 Hz last 0.1 s, which is 4410 samples at 44100 Hz.
  EXPECT_EQ(current().sampleCount(), 4410);
  EXPECT_FALSE(form->document().saved());
  // The path stays empty while the caption names the source, so a later save has no file it could
  // overwrite without asking.
  EXPECT_EQ(form->documents().documentPath(), "");
  EXPECT_EQ(form->documents().caption(), "Marivel " + path + " から取り込み");
  ASSERT_EQ(messages().size(), 1u);
  // One line for each change, in a fixed order: channels, then rate, then bits.
  EXPECT_EQ(
      messages()[0].message.text,
      path +
          "\r\r次のように変えて取り込みました。\r2チャンネルをモノラルにまとめました。"
          "\rサンプリング周波数を48000Hzから44100Hzにしました。\r24ビットを16ビットにしました。");
  EXPECT_EQ(messages()[0].message.icon, MessageIcon::Information);
  EXPECT_EQ(readFile(path), source);
}

TEST_F(ImportExportTest, ASoundThatFitsComesInWithoutANotice) {
  const std::string path = writeMono22k("fits.wav");
  ASSERT_TRUE(form->importExport().importFile(path));
  EXPECT_EQ(current().sampleCount(), 2205);
  EXPECT_EQ(current().format().nSamplesPerSec, 22050u);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ImportExportTest, AFileThatIsNoSoundIsReportedAndChangesNothing) {
  const std::string text = dir.file("readme.txt");
  // Plain text fails as an unreadable format, while the WAV below is readable but holds no frames.
  // The two give different messages, and both count as failures.
  writeFile(text, std::vector<std::uint8_t>(300, 'a'));
  const std::string empty = dir.file("empty.wav");
  ASSERT_TRUE(writeSoundFile(empty, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, {}));
  // Taken before the failing imports, to compare the sound and format with afterwards.
  const SoundSlot before = copyOfSound(current());
  const std::string caption = form->documents().caption();

  EXPECT_FALSE(form->importExport().importFile(text));
  EXPECT_FALSE(form->importExport().importFile(empty));
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].message.text,
            text + "\r\r取り込めませんでした。\r音声ファイルとして読める形式ではありません");
  EXPECT_EQ(messages()[1].message.text, empty + "\r\r音が入っていないため、取り込めませんでした。");
  EXPECT_EQ(messages()[0].message.icon, MessageIcon::Error);
  // One beep and one count in failures() for each refused file.
  EXPECT_EQ(count(Kind::Beep), 2u);
  EXPECT_EQ(form->importExport().failures(), 2);
  EXPECT_EQ(current().bytes(), before.bytes());
  EXPECT_EQ(current().format(), before.format());
  EXPECT_TRUE(form->document().saved());
  EXPECT_EQ(form->documents().caption(), caption);
}

TEST_F(ImportExportTest, TheSaveQuestionGuardsAnImport) {
  const std::string path = writeMono22k("next.wav");
  change();
  const std::string name = form->documents().documentPath();
  platform->queueAnswer(MessageAnswer::Cancel);
  form->menu("Import1");
  // Cancel ends the import before the file dialog opens: the save question comes first, and 11025
  // Hz is still the new document's rate.
  EXPECT_EQ(count(Kind::Dialog), 0u);
  EXPECT_EQ(current().format().nSamplesPerSec, 11025u);

  platform->queueAnswer(MessageAnswer::No);
  platform->queueChoice(path);
  form->menu("Import1");
  // The two messages are the save question asked twice. The mono file fits as it is, so no import
  // notice adds a third.
  ASSERT_EQ(messages().size(), 2u);
  // rfind with position 0 can match only at the start, so this tests a prefix and leaves the rest
  // of the question open.
  EXPECT_EQ(messages()[1].message.text.rfind(name + "\r\rこのファイルは保存されていません。", 0),
            0u);
  EXPECT_EQ(current().format().nSamplesPerSec, 22050u);
}

TEST_F(ImportExportTest, SavingAnImportedSoundAsksForANameAndNeverTouchesTheSource) {
  const std::string music = useMusicFolder();
  const std::string path = writeStereo("source.wav");
  const std::vector<std::uint8_t> source = readFile(path);
  // The stereo source brings up a notice here, which is why the question further down is read with
  // back() and not by a fixed index.
  ASSERT_TRUE(form->importExport().importFile(path));

  // The questions name the import, since there is no path yet.
  platform->queueAnswer(MessageAnswer::Cancel);
  form->menu("New1");
  EXPECT_EQ(messages().back().message.text.rfind(path + " から取り込み\r\r", 0), 0u);

  // An empty choice is a dialog closed without picking a file. The document must stay unsaved
  // after it.
  platform->queueChoice(std::nullopt);
  form->menu("K1");
  // The only dialog so far: the import was given its path directly, and the cancelled New stopped
  // at the question.
  ASSERT_EQ(count(Kind::Dialog), 1u);
  EXPECT_EQ(platform->eventsOf(Kind::Dialog)[0].dialog.kind, FileDialogKind::Save);
  EXPECT_EQ(platform->eventsOf(Kind::Dialog)[0].dialog.fileName, music + "NewFile.wav");
  EXPECT_FALSE(form->document().saved());

  const std::string target = dir.file("mono.wav");
  platform->queueChoice(target);
  form->menu("K1");
  EXPECT_TRUE(form->document().saved());
  EXPECT_EQ(form->documents().documentPath(), target);
  EXPECT_EQ(form->documents().caption(), "Marivel " + target);
  // Saving went to the chosen target, and the stereo source still has its original bytes.
  EXPECT_EQ(readFile(path), source);
  const ReadBack saved = readSoundFile(target);
  ASSERT_TRUE(saved.ok);
  EXPECT_EQ(saved.info.channels, 1);
  EXPECT_EQ(saved.info.samplerate, 44100);
  EXPECT_EQ(std::int32_t(saved.samples.size()), current().sampleCount());
}

TEST_F(ImportExportTest, ExportWritesTheCurrentSoundAndLeavesTheDocumentAsItWas) {
  const std::string path = writeMono22k("tone.wav");
  ASSERT_TRUE(form->importExport().importFile(path));
  // A copy by value, so the comparisons in the loop don't depend on what the document holds later.
  const std::vector<std::uint8_t> bytes = *current().bytes();
  // The first round exports an unsaved import, the second the same sound after Save As. An export
  // must neither set nor clear the saved flag, so both states are tried.
  for (const bool saved : {false, true}) {
    if (saved) {
      platform->queueChoice(dir.file("kept.wav"));
      form->menu("SaveAs1");
    }
    // A separate name for each round, so the second can't pass by reading back the first one's
    // file.
    const std::string target = dir.file(saved ? "b.flac" : "a.flac");
    ASSERT_TRUE(form->importExport().exportTo(target, {ExportFormat::Flac}));
    EXPECT_EQ(form->document().saved(), saved);
    EXPECT_EQ(*current().bytes(), bytes);
    const ReadBack back = readSoundFile(target);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.samples.size(), 2205u);
    // Lossless: the samples themselves.
    for (std::size_t i = 0; i < back.samples.size(); ++i) {
      // Joins the little-endian bytes, low one first; the cast restores the sign. Bytes 0x00 and
      // 0x80 give 32768, which becomes -32768.
      const auto sample = std::int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
      // The samples are read back as 32-bit values with the 16 bits at the top, hence the factor:
      // a sample of 1 reads as 65536.
      ASSERT_EQ(back.samples[i], sample * 65536) << i;
    }
  }
}

// An export names the program and, where the document has a file, its name as the title.
TEST_F(ImportExportTest, AnExportIsTaggedWithTheProgramAndTheDocumentsName) {
  const auto expectTags = [this](const std::string& title) {
    const std::string target = dir.file("tagged.flac");
    ASSERT_TRUE(form->importExport().exportTo(target, {ExportFormat::Flac}));
    // libsndfile appends its own name and version in parentheses to the software tag, so only the
    // part before " (" is compared.
    const std::string software = soundFileString(target, SF_STR_SOFTWARE);
    EXPECT_EQ(software.substr(0, software.find(" (")), "Marivel " MARIVEL_VERSION);
    EXPECT_EQ(soundFileString(target, SF_STR_TITLE), title);
  };
  expectTags("");  // a new document has no file
  // The dots in the name show that only the last extension is dropped for the title. After an
  // import the title comes from the source, although the document path is empty.
  const std::string source = writeMono22k("steps.on.gravel.wav");
  ASSERT_TRUE(form->importExport().importFile(source));
  expectTags("steps.on.gravel");
  // Once the document is saved, its own file name replaces that of the import source.
  platform->queueChoice(dir.file("saved kick.wav"));
  form->menu("SaveAs1");
  expectTags("saved kick");
}

TEST_F(ImportExportTest, TheExportDialogsChoiceIsWritten) {
  const std::string music = useMusicFolder();
  const std::string target = dir.file("effect.ogg");
  platform->queueChoice(target);
  form->menu("Export1");
  const std::vector<PlatformEvent> dialogs = platform->eventsOf(Kind::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].dialog.kind, FileDialogKind::Export);
  // Export suggests a name without an extension, whereas Save suggests "NewFile.wav".
  EXPECT_EQ(dialogs[0].dialog.fileName, music + "NewFile");
  const ReadBack back = readSoundFile(target);
  ASSERT_TRUE(back.ok);
  // The mask keeps only the container type and drops the encoding and byte order bits.
  EXPECT_EQ(back.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
  EXPECT_EQ(std::int32_t(back.samples.size()), current().sampleCount());

  platform->queueChoice(std::nullopt);
  form->menu("Export1");
  // Covers both exports above: neither the successful one nor the cancelled one shows a message.
  EXPECT_EQ(count(Kind::Message), 0u);
}

TEST_F(ImportExportTest, AFailedExportSaysWhereAndWhy) {
  // The folder "missing" is never created, so the file can't be opened for writing.
  const std::string target = dir.file("missing/out.wav");
  EXPECT_FALSE(form->importExport().exportTo(target, {}));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].message.text, target + "\r\r書き出せませんでした。\r書き込めません: " +
                                            target + ": そのフォルダはありません");
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(form->document().saved());
}

// ---------------------------------------------------------------- files only Import reads

std::string importQuestion(const std::string& path) {
  return path +
         "\r\rこのファイルはこのままでは開けませんが、取り込みで読み込めます。\r取り込みますか？";
}

// How a file is brought in: the open dialog, a drop, or the recent files' first item.
enum class Way { OpenDialog, Drop, Recent };

// Inherits the helpers of the plain fixture, but not its tests: those stay registered under
// ImportExportTest and run once, not once for each way.
class ImportOfferTest : public ImportExportTest, public ::testing::WithParamInterface<Way> {
 protected:
  // A recorder's stereo WAV that brings a notice, and a FLAC that fits as it is.
  std::vector<std::pair<std::string, bool>> refusedFiles() {
    const std::string flac = dir.file("take.flac");
    EXPECT_TRUE(
        writeSoundFile(flac, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 22050,
                       frames(2205, 1, [](std::size_t f, int) { return sine(300, 22050, f); })));
    return {{writeStereo("stereo.wav"), true}, {flac, false}};
  }
  // Brings path in the test's way; for the recent files it was opened as a WAV before.
  void bringIn(const std::string& path) {
    switch (GetParam()) {
      case Way::OpenDialog:
        platform->queueChoice(path);
        form->menu("Open1");
        return;
      case Way::Drop:
        form->filesDropped({path});
        return;
      case Way::Recent:
        // Takes the first recent entry whatever it is, so path must be the file opened last before
        // this call.
        form->menu("RecentFile1");
        return;
    }
  }
};

TEST_P(ImportOfferTest, YesImportsAsImportDoesAndNoLeavesEverything) {
  // Each file goes through No and then Yes on the same form, so a round has to leave the document
  // saved for the next one.
  for (const auto& [path, notice] : refusedFiles()) {
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
      SCOPED_TRACE(path + (answer == MessageAnswer::Yes ? " yes" : " no"));
      const std::vector<std::uint8_t> content = readFile(path);
      // A file that can't be opened wouldn't get into the recent list by opening. So the path
      // first holds a valid WAV made of 100 bytes of the content, is opened, and then gets its
      // real content back. The recent item now points to a file that only import reads.
      if (GetParam() == Way::Recent) {
        writeFile(path, encodeWave(NewSoundFormat, content.data(), 100));
        platform->queueChoice(path);
        form->menu("Open1");
        writeFile(path, content);
      }
      // Taken after the preparation above, which may itself have opened a file and changed the
      // list.
      const SoundSlot before = copyOfSound(current());
      const std::string caption = form->documents().caption();
      const std::vector<std::string> recent = form->recentFiles().paths();
      // Drops the events of the preparation and of earlier rounds, so that the first message is
      // the import question.
      platform->clearEvents();
      platform->queueAnswer(answer);
      bringIn(path);

      ASSERT_GE(messages().size(), 1u);
      const auto& events = platform->events();
      const auto asked = std::find_if(events.begin(), events.end(), [](const PlatformEvent& e) {
        return e.kind == Kind::Message;
      });
      // Makes sure an event precedes the question, as std::prev on the first one would be
      // undefined.
      ASSERT_NE(asked, events.begin());
      EXPECT_EQ(std::prev(asked)->kind, Kind::Beep);
      const MessageRequest question = messages()[0].message;
      EXPECT_EQ(question.caption, "確認");
      EXPECT_EQ(question.text, importQuestion(path));
      EXPECT_EQ(question.buttons,
                (std::vector<MessageAnswer>{MessageAnswer::Yes, MessageAnswer::No}));
      EXPECT_EQ(question.icon, MessageIcon::Question);
      if (answer == MessageAnswer::No) {
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(form->documents().caption(), caption);
        EXPECT_EQ(current().bytes(), before.bytes());
        EXPECT_EQ(current().format(), before.format());
        EXPECT_TRUE(form->document().saved());
        EXPECT_EQ(form->recentFiles().paths(), recent);
        continue;
      }
      // Imports the same file directly as the reference, so the offer is held to the same sound
      // and notice as a plain import, whatever the conversion does.
      ImportResult imported = importSoundFile(path);
      ASSERT_EQ(imported.status, ImportStatus::Imported);
      // The question alone for the FLAC that fits; question and notice for the stereo WAV.
      ASSERT_EQ(messages().size(), notice ? 2u : 1u);
      if (notice) {
        EXPECT_EQ(messages()[1].message.text, importNotice(path, imported.sound));
      }
      EXPECT_EQ(current().format(), imported.sound.format);
      EXPECT_EQ(*current().bytes(), imported.sound.bytes);
      EXPECT_EQ(form->documents().caption(), "Marivel " + path + " から取り込み");
      EXPECT_EQ(form->documents().documentPath(), "");
      EXPECT_FALSE(form->document().saved());
      ASSERT_FALSE(form->recentFiles().paths().empty());
      EXPECT_EQ(form->recentFiles().paths().front(), path);
      // The list remembers that this entry came in by import and was not opened as a document.
      EXPECT_EQ(form->recentFiles().entry(0), RecentFiles::Entry::Imported);
      // Export names the file after its source.
      platform->queueChoice(std::nullopt);
      form->menu("Export1");
      // The suggestion keeps the source's folder and loses the extension: a path ending in
      // take.flac is offered as take. back() skips the open dialog that one of the ways has
      // already recorded.
      EXPECT_EQ(platform->eventsOf(Kind::Dialog).back().dialog.fileName,
                std::filesystem::path(path).replace_extension().string());
      // The import is unsaved, so New asks first. Answering No discards it and gives the next
      // round a saved new document.
      platform->queueAnswer(MessageAnswer::No);
      form->menu("New1");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, ImportOfferTest,
                         ::testing::Values(Way::OpenDialog, Way::Drop, Way::Recent));

TEST_F(ImportExportTest, TheCommandLineOffersImportToo) {
  const std::string path = writeStereo("stereo.wav");
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    // A form and platform of its own for each answer, since files from the command line are
    // handled in start() and the fixture's form is already running.
    ScriptedPlatform own;
    own.queueAnswer(answer);
    MainForm started(own, {path});
    started.start();
    ASSERT_FALSE(own.eventsOf(Kind::Message).empty());
    EXPECT_EQ(own.eventsOf(Kind::Message)[0].message.text, importQuestion(path));
    // After No the form is left with the new document in the program's folder at 11025 Hz; after
    // Yes it holds the import, converted from 48000 to 44100 Hz.
    EXPECT_EQ(started.documents().caption(),
              answer == MessageAnswer::Yes ? "Marivel " + path + " から取り込み"
                                           : started.documents().programDir() + "NewFile.wav");
    EXPECT_EQ(started.document().current().format().nSamplesPerSec,
              answer == MessageAnswer::Yes ? 44100u : 11025u);
  }
}

// A drop reads the file before the save question, so the import question comes first.
TEST_F(ImportExportTest, ADropOntoAChangedDocumentAsksToImportThenToSave) {
  const std::string path = writeStereo("stereo.wav");
  change();
  const SoundSlot changed = copyOfSound(current());
  platform->clearEvents();
  // Answers are used up in order: Yes goes to the import question, Cancel to the save question.
  platform->queueAnswer(MessageAnswer::Yes);
  platform->queueAnswer(MessageAnswer::Cancel);
  form->filesDropped({path});
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].message.text, importQuestion(path));
  EXPECT_EQ(messages()[1].message.caption, "確認");
  // Three buttons tell the save question from the import question, which has only Yes and No.
  EXPECT_EQ(messages()[1].message.buttons.size(), 3u);
  EXPECT_EQ(*current().bytes(), *changed.bytes());
  EXPECT_EQ(current().format(), NewSoundFormat);
  EXPECT_FALSE(form->document().saved());
  // An import given up at the save question must not enter the recent list, even though the offer
  // was accepted.
  EXPECT_TRUE(form->recentFiles().paths().empty());
}

TEST_F(ImportExportTest, ANamedPipeIsRefusedAtOnce) {
  // Opening a pipe for reading normally blocks until someone writes to it, and nobody does here.
  // The file type therefore has to be checked before opening, or the form would hang.
  const UnwrittenPipe pipe(dir.file("pipe.wav"));
  ASSERT_TRUE(pipe.made());
  EXPECT_FALSE(form->importExport().importFile(pipe.path()));
  EXPECT_FALSE(pipe.readerWaited());
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].message.text,
            pipe.path() + "\r\r取り込めませんでした。\r通常のファイルではありません");
}

// Fills in import results by hand, so encodings, clipping and cutting can be combined without
// making such files.
TEST(ImportNotice, SaysEachChangeAndNothingWhenThereWasNone) {
  const auto sound = [](int channels, std::uint32_t rate, SourceEncoding encoding, int bits,
                        bool cut, std::int64_t clipped, std::uint16_t outBits = 16) {
    ImportedSound s;
    const std::uint16_t block = outBits / 8;
    // The rate goes through importRateFor as in an import: 8000 becomes 11025, while 22050 and
    // 44100 stay. At 8 bits the block is 1 byte, so the byte rate equals the sample rate.
    s.format = {1, 1, importRateFor(rate), importRateFor(rate) * block, block, outBits, 0};
    s.sourceChannels = channels;
    s.sourceRate = rate;
    s.sourceEncoding = encoding;
    s.sourceBits = bits;
    s.cut = cut;
    s.clippedSamples = clipped;
    return s;
  };
  const std::string head = "a.ogg\r\r次のように変えて取り込みました。\r";
  // The first two sounds need no change and expect an empty notice without the heading. The others
  // fix the order of the lines: channels, rate, bits, cut, clipped. A compressed source has 0 bits
  // and is described in words instead of by a bit count.
  const std::pair<ImportedSound, std::string> cases[] = {
      {sound(1, 44100, SourceEncoding::IntegerPcm, 16, false, 0), ""},
      {sound(1, 11025, SourceEncoding::IntegerPcm, 8, false, 0, 8), ""},
      {sound(1, 8000, SourceEncoding::IntegerPcm, 8, false, 0, 8),
       head + "サンプリング周波数を8000Hzから11025Hzにしました。"},
      {sound(6, 22050, SourceEncoding::FloatingPoint, 32, false, 0),
       head + "6チャンネルをモノラルにまとめました。\r32ビット浮動小数点を16ビットにしました。"},
      {sound(1, 44100, SourceEncoding::Compressed, 0, true, 0),
       head + "圧縮された音を16ビットにしました。\r最初の10秒だけを取り込みました。"},
      {sound(1, 22050, SourceEncoding::FloatingPoint, 64, false, 12),
       head + "64ビット浮動小数点を16ビットにしました。\r12個のサンプルが範囲を超えたため、端の値に"
              "しました。"},
  };
  for (const auto& [imported, expected] : cases) {
    EXPECT_EQ(importNotice("a.ogg", imported), expected);
  }
}

}  // namespace
}  // namespace marivel::testing
