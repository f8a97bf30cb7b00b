// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/FileMessages.h"
#include "app/ImportExport.h"
#include "app/Messages.h"
#include "scripted/ScriptedPlatform.h"
#include "text/UiText.h"

// The libraries say what failed as data; these are the app's words for each failure, in both
// languages: nothing of the audio library's or the system's own English but as a quoted detail.

namespace marivel::testing {
namespace {

// Each failure in the program's own words, in the chosen language: nothing of the audio
// library's or the system's English.
TEST(ImportFailureText, SaysWhyInTheChosenLanguage) {
  // Builds a result as the importer would hand it over, without any file or library. The defaults
  // leave out the details a status does not carry, so most cases need the status alone.
  const auto failed = [](ImportStatus status, ReadFailure file = {}, std::string library = {}) {
    ImportResult result;
    result.status = status;
    result.file = file;
    result.library = std::move(library);
    return result;
  };
  // The opening shared by the failures that have a separate reason: file name, blank line, what
  // failed, then the reason on its own line. NoSamples and OutOfMemory put the reason into the one
  // sentence instead, so their cases spell out the whole text.
  const std::string no = "a.flac\r\r取り込めませんでした。\r";
  const std::string notEn = "a.flac\r\rThe file could not be imported.\r";
  // A file that cannot be opened carries either a system error or, with error 0, a refusal. ENOENT
  // and EACCES have words of their own; EIO stands for the errors that have none and appear by
  // number, which is 5 on Linux. A missing library is told by the name held in the result.
  const struct {
    ImportResult result;
    std::string japanese, english;
  } cases[] = {
      {failed(ImportStatus::CannotOpen, {ENOENT, ReadRefusal::None}),
       no + "そのファイルはありません", notEn + "there is no such file"},
      {failed(ImportStatus::CannotOpen, {EACCES, ReadRefusal::None}), no + "読む権限がありません",
       notEn + "no permission to read it"},
      {failed(ImportStatus::CannotOpen, {EIO, ReadRefusal::None}), no + "システムのエラー 5",
       notEn + "system error 5"},
      {failed(ImportStatus::CannotOpen, {0, ReadRefusal::NotRegularFile}),
       no + "通常のファイルではありません", notEn + "not a regular file"},
      {failed(ImportStatus::UnknownFormat), no + "音声ファイルとして読める形式ではありません",
       notEn + "not in an audio format that can be read"},
      {failed(ImportStatus::Malformed), no + "ファイルの中身が正しくありません",
       notEn + "its contents are not valid"},
      {failed(ImportStatus::UnsupportedEncoding), no + "この符号化の音には対応していません",
       notEn + "sound in this encoding is not supported"},
      {failed(ImportStatus::ReadFailed), no + "読む途中でシステムが失敗しました",
       notEn + "the system failed while reading it"},
      {failed(ImportStatus::LibraryMissing, {}, "libsndfile.so.1"),
       no + "libsndfile.so.1 を読み込めません", notEn + "libsndfile.so.1 cannot be loaded"},
      {failed(ImportStatus::ConversionFailed), no + "サンプリング周波数を変えられませんでした",
       notEn + "the sampling rate could not be changed"},
      {failed(ImportStatus::NoSamples), "a.flac\r\r音が入っていないため、取り込めませんでした。",
       "a.flac\r\rNot imported: the file holds no sound."},
      {failed(ImportStatus::OutOfMemory), "a.flac\r\rメモリが足りないため、取り込めませんでした。",
       "a.flac\r\rNot imported: there is not enough memory."},
  };
  for (const auto& c : cases) {
    // Japanese comes first in each round and is not chosen here: it relies on the language the
    // test starts with and on the reset at the end of the round before.
    EXPECT_EQ(importFailureText("a.flac", c.result), c.japanese);
    // The same result is put into words again, which shows that the language is looked up when the
    // text is made and is not stored in the result.
    setLanguage(Language::English);
    EXPECT_EQ(importFailureText("a.flac", c.result), c.english);
    setLanguage(Language::Japanese);
  }
}

TEST(ExportFailureText, SaysWhyInTheChosenLanguage) {
  // The file result matters for WriteFailed, the library name for LibraryMissing and the library's
  // own text for EncoderFailed; the other cases leave them empty.
  const auto failed = [](ExportStatus status, FileResult file = {}, std::string library = {},
                         std::string libraryText = {}) {
    ExportResult result;
    result.status = status;
    result.file = std::move(file);
    result.library = std::move(library);
    result.libraryText = std::move(libraryText);
    return result;
  };
  // Reasons follow this opening on a line of their own, except for OutOfMemory, which has a single
  // sentence.
  const std::string no = "a.ogg\r\r書き出せませんでした。\r";
  const std::string notEn = "a.ogg\r\rThe sound could not be exported.\r";
  // WriteFailed takes over the whole text of the file failure, with its own path, after the
  // opening. EncoderFailed appears twice: with a library text it gains a second line quoting that
  // text unchanged in either language, and with an empty one that line is left out altogether,
  // without empty quotation marks.
  const struct {
    ExportResult result;
    std::string japanese, english;
  } cases[] = {
      {failed(ExportStatus::WriteFailed, FileResult::failed(FileStep::Create, "/m/a.ogg", ENOENT)),
       no + "書き込めません: /m/a.ogg: そのフォルダはありません",
       notEn + "Cannot write: /m/a.ogg: there is no such folder"},
      {failed(ExportStatus::UnsupportedSamples),
       no + "8ビットでも16ビットでもない音は書き出せません",
       notEn + "sound that is neither 8-bit nor 16-bit cannot be exported"},
      {failed(ExportStatus::EncoderFailed, {}, {}, "Error in Opus encoder"),
       no + "音声ライブラリがこの形式のファイルを作れませんでした\r"
            "音声ライブラリの報告：「Error in Opus encoder」",
       notEn + "the audio library could not make a file in this format\r"
               "the audio library says: \"Error in Opus encoder\""},
      {failed(ExportStatus::EncoderFailed),
       no + "音声ライブラリがこの形式のファイルを作れませんでした",
       notEn + "the audio library could not make a file in this format"},
      {failed(ExportStatus::ConversionFailed), no + "サンプリング周波数を変えられませんでした",
       notEn + "the sampling rate could not be changed"},
      {failed(ExportStatus::LibraryMissing, {}, "libsndfile.so.1"),
       no + "libsndfile.so.1 を読み込めません", notEn + "libsndfile.so.1 cannot be loaded"},
      {failed(ExportStatus::OutOfMemory), "a.ogg\r\rメモリが足りないため、書き出せませんでした。",
       "a.ogg\r\rNot exported: there is not enough memory."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exportFailureText("a.ogg", c.result), c.japanese);
    setLanguage(Language::English);
    EXPECT_EQ(exportFailureText("a.ogg", c.result), c.english);
    // Back to Japanese before the next case, whose first check expects it.
    setLanguage(Language::Japanese);
  }
}

// What failed in a write, on which file, and the system's error or the refusal in the
// program's words: the same words wherever a save, an export or the scratch file fails.
TEST(FileFailureText, SaysTheStepTheFileAndWhyInTheChosenLanguage) {
  const std::string p = "/m/a.wav";
  // The path is the same for each case, so the texts differ by step and error alone.
  const auto failed = [&p](FileStep step, int errorNumber) {
    return FileResult::failed(step, p, errorNumber);
  };
  // The step picks the opening words: Create and Open give "Cannot write", Write, Sync and Rename
  // give "Cannot save", and FollowLink has its own. Refusals also say "Cannot save". The error
  // picks the reason, and related errors share one: ENOENT with ENOTDIR, EACCES with EPERM, ENOSPC
  // with EDQUOT. ENOENT means a missing folder here, since Create would make the file itself. EIO
  // and ELOOP fall back to their Linux numbers, 5 and 40.
  const struct {
    FileResult result;
    std::string japanese, english;
  } cases[] = {
      {failed(FileStep::Create, ENOENT), "書き込めません: /m/a.wav: そのフォルダはありません",
       "Cannot write: /m/a.wav: there is no such folder"},
      {failed(FileStep::Create, ENOTDIR), "書き込めません: /m/a.wav: そのフォルダはありません",
       "Cannot write: /m/a.wav: there is no such folder"},
      {failed(FileStep::Open, EACCES), "書き込めません: /m/a.wav: 書き込む権限がありません",
       "Cannot write: /m/a.wav: no permission to write it"},
      {failed(FileStep::Create, EPERM), "書き込めません: /m/a.wav: 書き込む権限がありません",
       "Cannot write: /m/a.wav: no permission to write it"},
      {failed(FileStep::Write, ENOSPC), "保存できません: /m/a.wav: ディスクに空きがありません",
       "Cannot save: /m/a.wav: the disk is full"},
      {failed(FileStep::Sync, EDQUOT), "保存できません: /m/a.wav: ディスクに空きがありません",
       "Cannot save: /m/a.wav: the disk is full"},
      {failed(FileStep::Write, EFBIG), "保存できません: /m/a.wav: ファイルが大きすぎます",
       "Cannot save: /m/a.wav: the file is too large"},
      {failed(FileStep::Create, EROFS), "書き込めません: /m/a.wav: 読み取り専用の場所です",
       "Cannot write: /m/a.wav: the place is read-only"},
      {failed(FileStep::Create, EISDIR), "書き込めません: /m/a.wav: フォルダです",
       "Cannot write: /m/a.wav: it is a folder"},
      {failed(FileStep::Create, EBUSY), "書き込めません: /m/a.wav: ほかのプログラムが使っています",
       "Cannot write: /m/a.wav: another program is using it"},
      {failed(FileStep::Rename, EIO), "保存できません: /m/a.wav: システムのエラー 5",
       "Cannot save: /m/a.wav: system error 5"},
      {failed(FileStep::FollowLink, ELOOP), "リンク先をたどれません: /m/a.wav: システムのエラー 40",
       "Cannot follow the link: /m/a.wav: system error 40"},
      {FileResult::refused(p, FileRefusal::NotRegularFile),
       "保存できません: /m/a.wav: 通常のファイルではありません",
       "Cannot save: /m/a.wav: not a regular file"},
      {FileResult::refused(p, FileRefusal::SeveralNames),
       "保存できません: /m/a.wav: ハードリンクで複数の名前を持つファイルです",
       "Cannot save: /m/a.wav: a file with several names (hard links)"},
      {FileResult::refused(p, FileRefusal::ForeignLink),
       "保存できません: /m/a.wav: "
       "ほかのユーザーも書き込めるフォルダにある、ほかのユーザーのリンクです",
       "Cannot save: /m/a.wav: another user's link in a folder that other users can write"},
  };
  for (const auto& c : cases) {
    // The text has no heading with a file name, unlike those for import and export: the path
    // inside the result names the file.
    EXPECT_EQ(describeFileFailure(c.result), c.japanese);
    setLanguage(Language::English);
    EXPECT_EQ(describeFileFailure(c.result), c.english);
    setLanguage(Language::Japanese);
  }
}

// A curve file that cannot be opened is told as a sound file's is; one that can, but holds no
// curve, says what is wrong and where.
TEST(CurveFileFailureText, SaysWhyInTheChosenLanguage) {
  // A line of 0 goes with the cases where no line was read; the file failure is filled in just for
  // CannotOpen.
  const auto read = [](CurveFileError error, int line, ReadFailure file = {}) {
    CurveFileRead result;
    result.error = error;
    result.line = line;
    result.file = file;
    return result;
  };
  // Both CannotOpen cases expect the same text and no icon, so the reason for the failed opening
  // is not told here, unlike on import. BadValue has the error icon and ends with the line number,
  // 3 in this case.
  const struct {
    CurveFileRead read;
    MessageIcon icon;
    std::string japanese, english;
  } cases[] = {
      {read(CurveFileError::CannotOpen, 0, {ENOENT, ReadRefusal::None}), MessageIcon::None,
       "c.mvcurve\r\rファイルのオープンに失敗しました。",
       "c.mvcurve\r\rThe file could not be opened."},
      {read(CurveFileError::CannotOpen, 0, {0, ReadRefusal::NotRegularFile}), MessageIcon::None,
       "c.mvcurve\r\rファイルのオープンに失敗しました。",
       "c.mvcurve\r\rThe file could not be opened."},
      {read(CurveFileError::BadValue, 3), MessageIcon::Error,
       "c.mvcurve\r\r点の値が正しくありません。\r値は 0～99 の整数です。（3 行目）",
       "c.mvcurve\r\rA point's value is wrong.\rValues are whole numbers from 0 to 99. (line 3)"},
  };
  // One platform serves all the rounds, so its record of events has to be emptied before each.
  ScriptedPlatform platform;
  for (const auto& c : cases) {
    // Three cases in two languages give six rounds, and each checks the icon as well as the text,
    // since the icon must not depend on the language.
    for (const Language language : {Language::Japanese, Language::English}) {
      setLanguage(language);
      platform.clearEvents();
      // Queued before the report, which shows a message box and needs an answer to it.
      platform.queueAnswer(MessageAnswer::Ok);
      reportCurveFileFailure(platform, "c.mvcurve", c.read);
      // The beep is counted apart from the message, so a missing or doubled one fails even when
      // the text is right.
      EXPECT_EQ(platform.eventsOf(PlatformEvent::Kind::Beep).size(), 1u);
      const std::vector<PlatformEvent> shown = platform.eventsOf(PlatformEvent::Kind::Message);
      // Ends the test unless there is exactly one message, because the checks below read the first
      // element.
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].message.text, language == Language::Japanese ? c.japanese : c.english);
      EXPECT_EQ(shown[0].message.icon, c.icon);
    }
  }
  // The inner loop ends in English, so Japanese is put back for the tests that follow.
  setLanguage(Language::Japanese);
}

}  // namespace
}  // namespace marivel::testing
