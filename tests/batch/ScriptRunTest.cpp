// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// Scripts run in-process: exit codes, the output lines, and the main scenarios.
#include <filesystem>

#include "BatchRunFixture.h"
#include "scripted/Sha256.h"
#include "support/CommaLocale.h"
#include "support/SoundFiles.h"

namespace marivel::batch {
namespace {

// The locale must be installed on the machine, otherwise the test skips with the reason that
// CommaLocale gives. The script reaches both kinds of number formatting: captions with fixed
// decimals (2.5, 2.50, 0.00100) and the nine-digit floats of the state line. A comma in the latter
// would also break the JSON, where it separates fields.
TEST_F(BatchRun, NumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
  if (!testing::CommaLocale::failure().empty()) GTEST_SKIP() << testing::CommaLocale::failure();
  // Keeps the comma locale in force until the test returns, so it has to stand before the probe
  // and the run.
  const testing::InCommaLocale comma;
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  // Proves that the C library really formats with a comma here. Without this check the
  // expectations below could pass under an ordinary locale and show nothing.
  ASSERT_STREQ(probe, "2,5") << "the locale in force writes a comma";
  const Output out =
      run("scroll SBlong 25\nclick Button7\nprint Label9\nprint Label12\n"
          "print Label14\nprint state\n");
  EXPECT_THAT(lineWith(out, "Label9"), HasSubstr(R"("caption":"2.5秒")"));
  EXPECT_THAT(lineWith(out, "Label12"), HasSubstr(R"("caption":"2.50秒")"));
  EXPECT_THAT(lineWith(out, "Label14"), HasSubstr(R"("caption":"0.00100秒")"));
  const std::string state = lineWith(out, "\"state\"");
  EXPECT_THAT(state, HasSubstr(R"("Period":0.00100000005,)"));
  // The bar asks for 2.5 s, but 2.5 × 11025 = 27562.5 is cut to 27562 samples, and 27562 / 11025
  // gives 2.49995…
  EXPECT_THAT(state, HasSubstr(R"("duration":2.4999547})"));
  EXPECT_THAT(state, HasSubstr(R"("BrightnessDivisor":1.73205078,)"));
}

// ---------------------------------------------------------------- exit codes

struct ExitCase {
  // Script lines are separated by \n; the last one may go without it, as "scroll SBlong 1x" does.
  const char* script;
  int status;
  // Compared as a prefix, so a case may stop before the variable rest of a message. Cases with
  // status 0 leave it empty, and it is not read for them.
  const char* error;  // the start of stderr after "marivel-batch: "
};
// GoogleTest prints a failing parameter through this operator; oneLine keeps a script of several
// lines on one line of the report.
std::ostream& operator<<(std::ostream& os, const ExitCase& c) { return os << oneLine(c.script); }

class ExitCodes : public BatchRun, public ::testing::WithParamInterface<ExitCase> {};

// Success must leave stderr empty. A failure must begin with the program's name and the expected
// text, and end its message with a newline.
TEST_P(ExitCodes, NameTheLineThatIsWrong) {
  const Output output = run(GetParam().script);
  EXPECT_EQ(output.status, GetParam().status);
  if (GetParam().status == 0) {
    EXPECT_EQ(output.err, "");
  } else {
    EXPECT_THAT(output.err, StartsWith(std::string("marivel-batch: ") + GetParam().error));
    EXPECT_EQ(output.err.back(), '\n');
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ExitCodes,
    ::testing::Values(
        ExitCase{"click Button7\nfrobnicate now\n", 2, "line 2: unknown verb \"frobnicate\""},
        ExitCase{"scroll SBlong 1x", 2, "line 1: bad number \"1x\""},
        ExitCase{"scroll SBlong 99999999999", 2, "line 1: bad number \"99999999999\""},
        ExitCase{"scroll SBlong", 2, "line 1: usage: scroll NAME POS"},
        ExitCase{"scroll Button7 3", 2, "line 1: Button7 is no scroll bar"},
        ExitCase{"click Nothing", 2, "line 1: no control named \"Nothing\""},
        ExitCase{"click Label9", 2, "line 1: Label9 cannot be clicked"},
        ExitCase{"menu File1", 2, "line 1: File1 is no menu command"},
        ExitCase{"updown UpDown1 sideways", 2, "line 1: usage: updown"},
        ExitCase{"mouse move Image2 1 2 left", 2, "line 1: mouse move takes no button"},
        ExitCase{"mouse down Label9 1 2", 2, "line 1: Label9 takes no mouse events"},
        ExitCase{"key Image2 Sideways", 2, "line 1: no key named \"Sideways\""},
        ExitCase{"key Label9 Up", 2, "line 1: Label9 takes no keys"},
        ExitCase{"key Image2", 2, "line 1: usage: key Image2"},
        ExitCase{"key Image1 Up", 2, "line 1: no key of the markers named \"Up\""},
        ExitCase{"choose \"/tmp/a.wav", 2, "line 1: a quoted word is not closed"},
        ExitCase{"dump sound x.wav", 2, "line 1: usage: dump"},
        ExitCase{"# open a file\n\nmenu Open1\n", 2, "line 3: a file dialog"},
        ExitCase{"scroll SBlong 5\nclick Button7\nanswer cancel\nclose\n", 2,
                 "line 4: the queued answer fits no button"},
        ExitCase{"dump current /nonexistent-dir/x.wav", 1,
                 "line 1: cannot write /nonexistent-dir/x.wav"},
        // An accepted close ends the script; what follows is not run.
        ExitCase{"close\nfrobnicate\n", 0, ""},
        // Answers still queued at the end are ignored.
        ExitCase{"answer ok\n", 0, ""}));

// ---------------------------------------------------------------- closing

TEST_F(BatchRun, CloseIsAskedAndMayBeRefused) {
  // The Apply leaves an unsaved sound, which is what makes closing ask. Each answer is queued
  // before the action that opens the box: "no" is used up by Exit1 and "yes" by close, so both
  // ways of closing are shown to ask the same question.
  const Output output =
      run("scroll SBlong 5\nclick Button7\n"
          "answer no\nmenu Exit1\nprint SBlong\n"
          "answer yes\nclose\nprint state\n");
  EXPECT_EQ(output.status, 0);
  // The text stops right after "answer": so that one prefix serves both outcomes. The middle piece
  // uses the delimiter j because "(&Y)" followed by a quote would end a plain raw string. Being
  // raw, \r here is a backslash and an r, as JSON escapes it in the output.
  const std::string box = inDir(
      R"({"event":"message","caption":"警告","text":"{dir}NewFile.wav\r\r)"
      R"j(まだ保存されていません。\rこのまま終了しますか？","buttons":["はい(&Y)","いいえ(&N)"],)j"
      R"("icon":"exclamation","answer":)");
  EXPECT_THAT(output.lines, Contains(box + R"("no"})"));
  EXPECT_THAT(output.lines, Contains(box + R"("yes"})"));
  // Refused: the script went on.
  EXPECT_NE(lineWith(output, R"("name":"SBlong")"), "");
  ASSERT_FALSE(output.lines.empty());
  // The closed event is the last line and no state line exists, so "print state" after the
  // accepted close was not run.
  EXPECT_EQ(output.lines.back(), R"({"event":"closed"})");
  EXPECT_EQ(lineWith(output, R"("state")"), "");
}

// ---------------------------------------------------------------- the new sound's length

struct LengthCase {
  // Put directly in front of the scroll line, so it must be empty or end with a newline.
  const char* before;  // e.g. a conversion to another rate
  int position;
  int rate;
  // Also the expected byte count, since the sound is mono with 8 bits per sample.
  int samples;
  const char* duration;  // the float as printed
};
std::ostream& operator<<(std::ostream& os, const LengthCase& c) { return os << c.position; }

class NewSoundLength : public BatchRun, public ::testing::WithParamInterface<LengthCase> {};

// The expected text runs unbroken from "Current" to the duration, so the numbers cannot be matched
// from another sound in the same state line. Rate and sample count each appear twice because one
// sample is one byte: samples per second equal bytes per second, and samples equal bytes.
TEST_P(NewSoundLength, FollowsTheLengthBar) {
  const LengthCase c = GetParam();
  const Output output = run(std::string(c.before) + "scroll SBlong " + std::to_string(c.position) +
                            "\nclick Button7\nprint state\n");
  ASSERT_EQ(output.status, 0) << output.err;
  const std::string rate = std::to_string(c.rate), n = std::to_string(c.samples);
  EXPECT_THAT(lineWith(output, R"("state")"),
              HasSubstr(R"("Current":{"format":{"wFormatTag":1,"nChannels":1,"nSamplesPerSec":)" +
                        rate + R"(,"nAvgBytesPerSec":)" + rate +
                        R"(,"nBlockAlign":1,"wBitsPerSample":8},"samples":)" + n + R"(,"bytes":)" +
                        n + R"(,"duration":)" + c.duration + "}"));
}

// position × 0.1 s × rate, truncated: 1102.5, 7717.5, 16537.5, 30870 (whose single-precision
// product lies just below), 13230.
INSTANTIATE_TEST_SUITE_P(
    Lengths, NewSoundLength,
    ::testing::Values(LengthCase{"", 1, 11025, 1102, "0.0999546498"},
                      LengthCase{"", 7, 11025, 7717, "0.699954629"},
                      LengthCase{"", 15, 11025, 16537, "1.4999547"},
                      LengthCase{"click s4\nclick Button2\n", 7, 44100, 30869, "0.699977338"},
                      LengthCase{"click s4\nclick Button2\n", 3, 44100, 13230, "0.300000012"}));

TEST_F(BatchRun, LengthLabelFollowsTheBar) {
  const Output output = run("scroll SBlong 25\nprint Label9\n");
  EXPECT_THAT(output.lines,
              Contains(R"({"event":"print","name":"Label9","caption":"2.5秒","visible":true})"));
}

// Two Applies give two undo steps; Undo1 then moves one of them to the redo side, leaving 1 and 1.
TEST_F(BatchRun, StateCountsTheStepsOfUndoAndRedo) {
  const Output output =
      run("scroll SBlong 5\nclick Button7\nscroll SBlong 3\nclick Button7\n"
          "menu Undo1\nprint state\n");
  ASSERT_EQ(output.status, 0) << output.err;
  // Half a second is 0.5 × 11025 = 5512.5, cut to 5512 samples. The 3 of the second Apply would
  // have given 3307. Ending the match at "Work" ties the numbers to the sound listed just before
  // it.
  const std::string state = lineWith(output, R"("state")");
  // Back to the half second of the first Apply, with one step either way.
  EXPECT_THAT(state, HasSubstr(R"("samples":5512,"bytes":5512,"duration":0.499954641},"Work")"));
  EXPECT_THAT(state, ::testing::EndsWith(R"("UndoSteps":1,"RedoSteps":1}})"));
}

// ---------------------------------------------------------------- playing

TEST_F(BatchRun, PlayAtStartUpPlaysTheNewSound) {
  const std::vector<std::uint8_t> file = newSoundFile(11025);
  // 44 header bytes, 11025 samples and one pad byte, as a chunk of odd length is padded to an even
  // one.
  ASSERT_EQ(file.size(), 11070u);
  const Output output = run("click Button3\n");
  // Comparing the hash as well as the size shows that the file played holds exactly the expected
  // bytes.
  EXPECT_THAT(output.lines, Contains(inDir(R"({"event":"play","path":"{dir}tmp.wav","bytes":11070,)"
                                           R"("sha256":")") +
                                     sha256Hex(file.data(), file.size()) + R"("})"));
}

// A long run prints every event as it happens and keeps none of them: what it holds does
// not grow with the number of PLAYs.
TEST_F(BatchRun, ALongRunKeepsNoEventItHasPrinted) {
  std::ostringstream out;
  // Built directly instead of through run(), so that the session is still alive after the plays
  // and its platform can be asked what it holds.
  BatchSession session({}, out);
  constexpr int Plays = 2000;
  for (int i = 0; i < Plays; ++i) session.run("click Button3");
  EXPECT_EQ(session.platform().events().size(), 0u);
  const std::string printed = out.str();
  std::size_t played = 0;
  // The search starts again one character past each hit; without ++at it would find the same event
  // for ever.
  for (std::size_t at = 0; (at = printed.find(R"({"event":"play",)", at)) != std::string::npos;
       ++at)
    ++played;
  EXPECT_EQ(played, std::size_t(Plays));
}

// Returns the byte count of the latest play event as text, or an empty string when nothing was
// played. It searches from the end of the output because a session's stream keeps the earlier
// plays too. The 8 is the length of "bytes": with its quotes and colon, so from "bytes":5556, it
// cuts 5556.
std::string lastPlayedBytes(const std::string& output) {
  const std::size_t play = output.rfind(R"({"event":"play")");
  if (play == std::string::npos) return {};
  const std::size_t from = output.find(R"("bytes":)", play) + 8;
  return output.substr(from, output.find(',', from) - from);
}

// One session runs through all the steps, because whether a build is stale depends on what the
// earlier steps left. The size of the file played tells a fresh build from a reused one.
TEST_F(BatchRun, TestTwiceBuildsOnce) {
  std::ostringstream out;
  BatchSession session({}, out);
  session.run("scroll SBlong 5");
  session.run("click Button9");
  EXPECT_EQ(lastPlayedBytes(out.str()), "5556");  // 44 + 5512
  // A second Test plays the scratch file as it stands: no new build writes it.
  writeFile(dir.file("tmp.wav"), {1, 2, 3});
  session.run("click Button9");
  // A rebuild would have replaced the three bytes written by hand and played 5556 again.
  EXPECT_EQ(lastPlayedBytes(out.str()), "3");
  // A change of the bar makes the result stale: the next Test builds again.
  session.run("scroll SBlong 6");
  session.run("click Button9");
  // 0.6 × 11025 = 6615 is odd and gets a pad byte, while the 5512 above is even and gets none.
  EXPECT_EQ(lastPlayedBytes(out.str()), "6660");  // 44 + 6615 + the pad byte
}

// ---------------------------------------------------------------- the other events

struct EventCase {
  // May name files as {dir}, like the expected line. Answers and choices come before the action
  // that uses them.
  const char* script;
  const char* line;  // a whole output line; {dir} is the program directory
};
std::ostream& operator<<(std::ostream& os, const EventCase& c) { return os << oneLine(c.script); }

class EventLines : public BatchRun, public ::testing::WithParamInterface<EventCase> {};

// The help cases need a help file that exists, so a small one is written and named through the
// environment. The variable is removed straight after the run, before any check, so that it does
// not reach later tests in this process.
TEST_P(EventLines, AppearAsTheyHappen) {
  const std::string help = dir.file("help.html");
  writeFile(help, {'<', 'p', '>'});
  ::setenv("MARIVEL_HELP_FILE", help.c_str(), 1);
  const Output output = run(GetParam().script);
  ::unsetenv("MARIVEL_HELP_FILE");
  EXPECT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(output.lines, Contains(inDir(GetParam().line))) << output.all;
}

// A topic is printed as a number for a control and as the word "contents" for the contents page. A
// cancelled dialog reports null as its answer, not an empty path.
INSTANTIATE_TEST_SUITE_P(
    Events, EventLines,
    ::testing::Values(
        EventCase{"menu About1", R"({"event":"about"})"},
        EventCase{"menu Contents1", R"({"event":"help","topic":"contents"})"},
        EventCase{"help SBlong", R"({"event":"help","topic":4})"},
        EventCase{"help Contents1", R"({"event":"help","topic":"contents"})"},
        EventCase{"scroll SBlong 5", R"({"event":"stop"})"},
        EventCase{"choose cancel\nmenu Open1",
                  R"({"event":"dialog","kind":"open","title":"開く","answer":null})"},
        // Only the first dropped file is read; a quoted path keeps its blank.
        EventCase{
            "answer ok\ndrop \"{dir}no such.wav\" {dir}other.wav",
            R"({"event":"message","caption":"Marivel","text":"{dir}no such.wav\r\r)"
            R"(ファイルのオープンに失敗しました。","buttons":["OK"],"icon":"none","answer":"ok"})"},
        EventCase{"answer ok\ndrop {dir}none.wav", R"({"event":"beep"})"}));

// Status 0 matters as much as the missing event: asking for help where there is none is no script
// error.
TEST_F(BatchRun, HelpOnAControlWithoutATopicShowsNothing) {
  const Output output = run("help Panel2\n");
  EXPECT_EQ(output.status, 0) << output.err;
  EXPECT_EQ(lineWith(output, R"("event":"help")"), "") << output.all;
}

// A file given as an argument is opened before the first action, so its message box can only be
// answered by an answer at the head of the script. The 64 bytes of 'x' hold no RIFF header, hence
// the refusal, after which the new document remains.
TEST_F(BatchRun, StartUpBoxesTakeTheAnswersBeforeTheFirstAction) {
  const std::string junk = dir.file("junk.wav");
  writeFile(junk, std::vector<std::uint8_t>(64, 'x'));
  const Output answered = run("answer ok\nprint state\n", {junk});
  EXPECT_EQ(answered.status, 0) << answered.err;
  EXPECT_NE(lineWith(answered, R"("text":"このファイルは\rWAVEファイルではありません")"), "");
  EXPECT_THAT(lineWith(answered, R"("state")"),
              HasSubstr(inDir(R"("DocumentPath":"{dir}NewFile.wav")")));

  const Output unanswered = run("print state\n", {junk});
  EXPECT_EQ(unanswered.status, 2);
  EXPECT_THAT(unanswered.err, StartsWith("marivel-batch: line 1: at start-up: a message box"));
}

TEST_F(BatchRun, MouseEventsReachTheEditWindow) {
  // The first state is printed between press and release to catch the drag under way, the second
  // after the release.
  const Output output =
      run("mouse down Image2 0 0\nprint state\n"
          "mouse move Image2 30 98\nmouse up Image2 30 98\nprint state\n");
  ASSERT_EQ(output.status, 0) << output.err;
  const std::vector<std::string> states = linesWith(output, R"("state")");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_THAT(states[0], HasSubstr(R"("Dragging":true)"));
  EXPECT_THAT(states[1], HasSubstr(R"("Dragging":false)"));
  // The curve starts flat at 50. If none of the first ten points had changed, this text would
  // still be there, so its absence shows that the drag drew on the curve.
  EXPECT_THAT(states[1], Not(HasSubstr(R"("Points":[50,50,50,50,50,50,50,50,50,50,)")));
}

// Exactly one language event and one message box may appear, both from English1; a second of
// either would mean that choosing Japanese1, already in use, was taken as a change.
TEST_F(BatchRun, TheLanguageChosenIsKeptForTheNextStart) {
  // Choosing the language in use again changes nothing and asks nothing.
  const Output output =
      run("menu Japanese1\nanswer ok\nmenu English1\nprint English1\nprint Japanese1\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(linesWith(output, R"("event":"language")"),
              ::testing::ElementsAre(R"({"event":"language","language":"en"})"));
  EXPECT_EQ(linesWith(output, R"("event":"message")").size(), 1u);
  EXPECT_THAT(lineWith(output, R"("name":"English1")"), HasSubstr(R"("checked":true)"));
  EXPECT_THAT(lineWith(output, R"("name":"Japanese1")"), HasSubstr(R"("checked":false)"));
}

// Right goes from the first point to the second, where PageUp and shift+Down together turn 50 into
// 89. End goes to the last point and Down lowers it from 50 to 49. The hint counts points from 1,
// hence 40/40.
TEST_F(BatchRun, KeysReachTheEditWindowsPointCursor) {
  const Output output =
      run("key Image2 Right\nkey Image2 PageUp\nkey Image2 shift+Down\nkey Image2 End\n"
          "key Image2 Down\nprint Image2\nprint state\n");
  ASSERT_EQ(output.status, 0) << output.err;
  // "print state" is a print event too, so index 0 is Image2 and index 1 the state.
  const std::vector<std::string> printed = linesWith(output, R"("event":"print")");
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_THAT(printed[0], HasSubstr(R"("hint":"点 40/40: 49")"));
  std::string points = R"("Points":[50,89)";
  // Adds the 37 untouched points between the second and the last: 2 + 37 + 1 = 40.
  for (int i = 2; i < 39; ++i) points += ",50";
  EXPECT_THAT(printed[1], HasSubstr(points + ",49]"));
}

// Keys without ctrl move the first marker from 0 to 11, those with ctrl move the second from 415
// to 404. Button4 is clicked before each state is printed, as the selection is taken then.
TEST_F(BatchRun, KeysMoveTheMarkersAndTheSelectionFollows) {
  const Output output =
      run("key Image1 shift+Right\nkey Image1 Right\nkey Image1 ctrl+shift+Left\n"
          "key Image1 ctrl+Left\nclick Button4\nprint state\nkey Image1 Home\nkey Image1 End\n"
          "click Button4\nprint state\n");
  ASSERT_EQ(output.status, 0) << output.err;
  const std::vector<std::string> printed = linesWith(output, R"("event":"print")");
  ASSERT_EQ(printed.size(), 2u);
  // The Test takes the selection of columns 11 and 405 of a second at 11025 per second:
  // samples 11 * 11024 / 416 + 1 and 405 * 11024 / 416 + 1.
  EXPECT_THAT(printed[0], HasSubstr(R"("Bevel1Left":11,"Bevel2Left":404)"));
  // The divisions drop their fraction: 291.5 becomes 291, plus 1 is 292; 10732.5 becomes 10732,
  // plus 1 is 10733. The right column is one more than Bevel2Left.
  EXPECT_THAT(printed[0], HasSubstr(R"("SelStart":292,"SelEnd":10733)"));
  // Home and End restore the full width: columns 0 and 416 give samples 1 and 416 * 11024 / 416 +
  // 1 = 11025.
  EXPECT_THAT(printed[1], HasSubstr(R"("SelStart":1,"SelEnd":11025)"));
  EXPECT_THAT(printed[1], HasSubstr(R"("Bevel1Left":0,"Bevel2Left":415)"));
}

// Import and export: a 48 kHz stereo take in, Ogg, FLAC, MP3 and a 24-bit WAV out, the
// notice as a message, and a failure that lets the script go on and ends with status 1.
TEST_F(BatchRun, ImportsAndExportsOtherAudioFiles) {
  const std::string take = dir.file("take.wav");
  // 24000 frames at 48000 per second are half a second. The generator ignores the channel, so both
  // channels carry the same sine.
  ASSERT_TRUE(testing::writeSoundFile(
      take, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000,
      testing::frames(24000, 2, [](std::size_t f, int) { return testing::sine(440, 48000, f); })));
  const Output output =
      run("import {dir}take.wav\n"
          "export {dir}take.ogg ogg 3\n"
          "export {dir}take.flac flac\n"
          "export {dir}take48.wav wav 24 48000\n"
          "print state\n");
  EXPECT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(lineWith(output, "\"event\":\"message\""),
              HasSubstr("2チャンネルをモノラルにまとめました。"));
  // An imported sound has no document path, so the imported file is not taken for the document
  // itself.
  EXPECT_THAT(lineWith(output, "\"state\""), HasSubstr("\"DocumentPath\":\"\""));
  struct Expected {
    const char* name;
    int rate;
    std::size_t frames;
  };
  // Half a second is 22050 frames at 44100 and 24000 at 48000. The WAV keeps 48000 because its
  // export line asks for it.
  for (const Expected& e : {Expected{"take.ogg", 44100, 22050}, Expected{"take.flac", 44100, 22050},
                            Expected{"take48.wav", 48000, 24000}}) {
    const testing::ReadBack back = testing::readSoundFile(dir.file(e.name));
    ASSERT_TRUE(back.ok) << e.name;
    EXPECT_EQ(back.info.samplerate, e.rate) << e.name;
    // The count of samples equals the count of frames only in a mono file, so this also checks the
    // mixdown.
    EXPECT_EQ(back.samples.size(), e.frames) << e.name;
  }
  EXPECT_EQ(testing::readSoundFile(dir.file("take48.wav")).info.format,
            SF_FORMAT_WAV | SF_FORMAT_PCM_24);
}

// Unlike a wrong script line, which stops the run with status 2, a failed import or export is
// reported as a message, remembered, and turned into status 1 at the end.
TEST_F(BatchRun, AFailedImportOrExportIsToldAndEndsWithStatusOne) {
  writeFile(dir.file("notes.txt"), std::vector<std::uint8_t>(100, 'z'));
  const Output output =
      run("import {dir}notes.txt\n"
          "export {dir}absent/out.flac flac\n"
          "print Label5\n");
  EXPECT_EQ(output.status, 1);
  EXPECT_THAT(output.err, HasSubstr("imports or exports failed"));
  EXPECT_THAT(output.all, HasSubstr("取り込めませんでした。"));
  EXPECT_THAT(output.all, HasSubstr("書き出せませんでした。"));
  // The script went on to its end.
  EXPECT_THAT(lineWith(output, "Label5"), HasSubstr("11kHz"));
}

// Each script breaks one rule of the export line: an unknown format, a value outside its list or
// range (quality 11 where 10 is the highest), too many options for the format, or no format at
// all. Status 2 shows that these count as script errors, not as exports that failed.
TEST_F(BatchRun, ExportOptionsAreChecked) {
  const std::pair<const char*, const char*> cases[] = {
      {"export {dir}a.aiff aiff", "no export format named \"aiff\""},
      {"export {dir}a.wav wav 8", "bits are 16 or 24"},
      {"export {dir}a.wav wav 16 22050", "the rate is 44100 or 48000"},
      {"export {dir}a.ogg ogg 11", "quality is 0 to 10"},
      {"export {dir}a.flac flac 5", "flac takes at most 0 option(s)"},
      {"export {dir}a.ogg ogg 5 5", "ogg takes at most 1 option(s)"},
      {"export {dir}a.wav",
       "usage: export PATH wav [16|24 [44100|48000]] | flac | ogg|opus|mp3 [0-10]\n"},
      {"export {dir}a.wav wav 16 44100 5", "usage: export PATH"},
  };
  for (const auto& [script, error] : cases) {
    const Output output = run(script);
    EXPECT_EQ(output.status, 2) << script;
    EXPECT_THAT(output.err, HasSubstr(error)) << script;
  }
}

}  // namespace
}  // namespace marivel::batch
