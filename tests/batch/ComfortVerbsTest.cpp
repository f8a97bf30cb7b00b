// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The curve and wait verbs, print status, and the window's comforts as scripts reach them.
#include "BatchRunFixture.h"
#include "operations/Tone.h"

namespace marivel::batch {
namespace {

// Checks verbs by running short scripts through the fixture's run() and reading what they leave:
// printed lines, the exit status, the error text, and files written to the program directory. Most
// checks look for a fragment of a printed line, so the order of the verbs in a script matters:
// each print shows the state at that point. Sounds are compared as whole WAV files, or by their
// peak where rounding is what counts. The tests that need a known sound write it first and open it
// as an argument or put it on the clipboard.
struct ShapeVerbCase {
  const char* word;
  const char* points;  // of a curve of 4 points
};
// Lets a failing case show its verb's word instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ShapeVerbCase& c) { return os << c.word; }

class CurveShapeVerb : public BatchRun, public ::testing::WithParamInterface<ShapeVerbCase> {};

// The count is typed and the field left before the curve verb runs, so the shape has to be drawn
// over 4 points and not over the count a new document starts with.
TEST_P(CurveShapeVerb, FillsTheCurrentPointCount) {
  const Output output = run(std::string("type SpinEdit1 4\nleave SpinEdit1\ncurve ") +
                            GetParam().word + "\nprint state\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(lineWith(output, "\"state\""),
              HasSubstr(std::string("\"PointCount\":4,\"Points\":") + GetParam().points));
}

// Over 4 points a rising line steps by 99 / 3 = 33, and the triangle's halfway value 49.5 shows as
// 50. Attack and decay give just the opening of the list, so only their first point is checked.
INSTANTIATE_TEST_SUITE_P(Shapes, CurveShapeVerb,
                         ::testing::Values(ShapeVerbCase{"saw-up", "[0,33,66,99]"},
                                           ShapeVerbCase{"saw-down", "[99,66,33,0]"},
                                           ShapeVerbCase{"triangle", "[0,50,99,50]"},
                                           ShapeVerbCase{"square", "[99,99,0,0]"},
                                           ShapeVerbCase{"attack", "[0,"},
                                           ShapeVerbCase{"decay", "[99,"}));

// Between saving and loading, the count goes to 10 and the points become random, so neither can
// pass by being left over: the load has to bring back both, and the edit field has to follow.
TEST_F(BatchRun, CurveSaveAndLoadKeepACurveInTheDocumentedFile) {
  const Output output =
      run("type SpinEdit1 4\nleave SpinEdit1\ncurve saw-up\ncurve save {dir}c.mvcurve\n"
          "type SpinEdit1 10\nleave SpinEdit1\ncurve random\ncurve load {dir}c.mvcurve\n"
          "print state\nprint SpinEdit1\n");
  ASSERT_EQ(output.status, 0) << output.err;
  const std::vector<std::uint8_t> file = readFile(dir.file("c.mvcurve"));
  EXPECT_EQ(std::string(file.begin(), file.end()), "marivel-curve 1\npoints 4\n0 33 66 99\n");
  EXPECT_THAT(lineWith(output, "\"state\""), HasSubstr("\"PointCount\":4,\"Points\":[0,33,66,99]"));
  EXPECT_THAT(lineWith(output, "SpinEdit1"), HasSubstr("\"text\":\"4\""));
}

TEST_F(BatchRun, OnceTurnsTheCurveMenusSwitchOnAndOff) {
  // The second "once on" shows that the verb sets the switch and does not flip it: Once1 is still
  // checked afterwards.
  const Output output =
      run("print status\nonce on\nonce on\nprint Once1\nprint status\nonce off\nprint Once1\n");
  ASSERT_EQ(output.status, 0) << output.err;
  std::vector<std::string> printed;
  for (const std::string& line : output.lines)
    if (line.find("\"print\"") != std::string::npos) printed.push_back(line);
  // The four prints are status, Once1, status, Once1; the size has to be certain before they are
  // indexed.
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_THAT(printed[0], HasSubstr("\"Once\":false"));
  EXPECT_THAT(printed[1], HasSubstr("\"checked\":true"));
  EXPECT_THAT(printed[2], HasSubstr("\"Once\":true"));
  EXPECT_THAT(printed[2], HasSubstr("\"period\":\"一回 1.00000秒\""));
  EXPECT_THAT(printed[3], HasSubstr("\"checked\":false"));
}

TEST_F(BatchRun, NormalizeTakesThePeakToTheLevelAsOneNamedApply) {
  // A rising line added as a waveform to the 8-bit silence: its peak then goes to the level.
  const Output output =
      run("click Button7\ncurve saw-up\nonce off\nclick Button5\nnormalize\nprint status\n"
          "dump current {dir}a.wav\n"
          "normalize -3\ndump current {dir}b.wav\nnormalize -0.5\ndump current {dir}c.wav\n");
  // Each normalize starts from the sound the one before it left, so the peak goes down from 113 to
  // 90 and then up to 120: the verb must lower as well as raise. Without a number the level is -1
  // dB.
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(lineWith(output, "\"status\""),
              HasSubstr("\"Undo1\":\"正規化の適用を元に戻す(&U)\""));
  // The largest distance from 128 among the samples of the data chunk (its pad byte left).
  const auto peakOf = [this](const char* name) {
    const std::vector<std::uint8_t> file = readFile(dir.file(name));
    // Skips the four letters of the chunk name and its four-byte size, which is stored low byte
    // first and read back just below.
    const std::size_t data = std::string(file.begin(), file.end()).find("data") + 8;
    // The three low bytes are enough for any sound under 16 MiB.
    const std::size_t size = file[data - 4] | file[data - 3] << 8 | file[data - 2] << 16;
    int peak = 0;
    // Bounded by the chunk's size because 11025 bytes is an odd count: a zero pad byte would read
    // as a distance of 128 and hide the real peak. The file size bounds it too, in case the file
    // is cut short.
    for (std::size_t i = data; i < std::min(file.size(), data + size); ++i)
      peak = std::max(peak, std::abs(file[i] - 128));
    return peak;
  };
  // 127 x 10^(-1/20) = 113.2, 127 x 10^(-3/20) = 89.9, 127 x 10^(-0.5/20) = 119.9.
  EXPECT_EQ(peakOf("a.wav"), 113);
  EXPECT_EQ(peakOf("b.wav"), 90);
  EXPECT_EQ(peakOf("c.wav"), 120);
}

TEST_F(BatchRun, ABadCurveFileIsAMessageThatNeedsItsAnswer) {
  writeFile(dir.file("bad.mvcurve"), {'x'});
  // The answer is given before the verb that raises the message. Once answered, the failed load
  // does not fail the script; unanswered, the same message ends it with status 2.
  const Output answered = run("answer ok\ncurve load {dir}bad.mvcurve\n");
  EXPECT_EQ(answered.status, 0);
  EXPECT_THAT(lineWith(answered, "message"), HasSubstr("曲線ファイルではありません。"));
  const Output unanswered = run("curve load {dir}bad.mvcurve\n");
  EXPECT_EQ(unanswered.status, 2);
}

TEST_F(BatchRun, WaitLetsPlaybackGoOnAndTheCursorFollowIt) {
  const Output output = run("click Button3\nwait 500\nprint status\nwait 600\nprint status\n");
  ASSERT_EQ(output.status, 0) << output.err;
  ASSERT_GE(output.lines.size(), 2u);
  // The waits print nothing after the first status, so the last two lines are the two statuses.
  // The new sound lasts 1 second: 500 ms falls in the middle of it, and 1100 ms is past its end.
  const std::string& during = output.lines.end()[-2];
  const std::string& after = output.lines.back();
  // Sample index 5512 of 11025 stands at column 5512 * 416 / 11024 = 208.
  EXPECT_THAT(during, HasSubstr("\"playing\":\"再生 0.50秒\""));
  EXPECT_THAT(during, HasSubstr("\"PlayCursor\":208"));
  EXPECT_THAT(after, HasSubstr("\"playing\":\"\""));
  EXPECT_THAT(after, HasSubstr("\"PlayCursor\":null"));
}

TEST_F(BatchRun, StopEndsWhatPlays) {
  const Output output = run("click Button3\nwait 100\nmenu Stop1\nprint status\n");
  ASSERT_EQ(output.status, 0) << output.err;
  // The whole line is compared, and its place shows the stop was reported before the status that
  // no longer has a cursor.
  EXPECT_EQ(output.lines.end()[-2], "{\"event\":\"stop\"}");
  EXPECT_THAT(output.lines.back(), HasSubstr("\"PlayCursor\":null"));
}

TEST_F(BatchRun, PlayOnChangeTestsOnceTheChangeHasRestedForItsTime) {
  // The first state is printed 100 ms after the change, too early for the Test; the second at 250
  // ms, when it has been made. The last second of waiting would bring out a second play.
  const Output output =
      run("menu PlayOnChange1\nprint PlayOnChange1\nscroll SBlong 5\nwait 100\nprint state\n"
          "wait 150\nprint state\nwait 1000\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(lineWith(output, "PlayOnChange1"), HasSubstr("\"checked\":true"));
  std::size_t plays = 0;
  // Each comparison adds 0 or 1. The closing quote in the pattern keeps "playing" from being
  // counted.
  for (const std::string& line : output.lines) plays += line.find("\"play\"") != std::string::npos;
  EXPECT_EQ(plays, 1u);
  const auto states = std::count_if(output.lines.begin(), output.lines.end(), [](auto& line) {
    return line.find("\"state\"") != std::string::npos;
  });
  ASSERT_EQ(states, 2);
  // lineWith gives the earlier of the two states, and lines.back() the later one.
  EXPECT_THAT(lineWith(output, "\"state\""), HasSubstr("\"ScratchState\":\"ssNone\""));
  EXPECT_THAT(output.lines.back(), HasSubstr("\"ScratchState\":\"ssLength\""));
}

TEST_F(BatchRun, PrintStatusNamesTheUndoAndTheSelection) {
  // Half of 11025 samples is 5512, and 5512 / 11025 = 0.49995 seconds. The selection is shown
  // counted from 1, so it ends at 5512.
  const Output output = run("scroll SBlong 5\nclick Button7\nprint status\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(output.lines.back(),
              HasSubstr("\"selection\":\"選択 1–5512 (5512) 0.00000–0.49995秒 (0.49995秒)\""));
  EXPECT_THAT(output.lines.back(), HasSubstr("\"Undo1\":\"長さの適用を元に戻す(&U)\""));
  EXPECT_THAT(output.lines.back(), HasSubstr("\"history\":\"元に戻す: 長さの適用\""));
  EXPECT_THAT(output.lines.back(), HasSubstr("\"StatusBar\":true,\"PlayOnChange\":false"));
}

// 131 + 124 at the waveform's top reaches 255: one sample newly at full scale, on the Test
// and on its Apply; the Test of a length that only cuts the sound clips none.
TEST_F(BatchRun, PrintStatusSaysHowManySamplesTheLastTestOrApplyClipped) {
  // At the top the curve adds 124: 131 becomes 255, 100 becomes 224 and 3 becomes 127. The 255 was
  // at full scale already and is not counted, which leaves one.
  const std::vector<std::uint8_t> samples = {131, 100, 3, 255};
  writeFile(dir.file("in.wav"), encodeWave(NewSoundFormat, samples.data(), 4));
  const Output output =
      run("mouse down Image2 0 0 right\nclick Button4\nprint status\nclick Button5\nprint status\n"
          "click Button1\nprint status\n",
          {dir.file("in.wav")});
  ASSERT_EQ(output.status, 0) << output.err;
  const std::vector<std::string> status = linesWith(output, "\"status\"");
  // One status for each of the three clicks, in script order.
  ASSERT_EQ(status.size(), 3u);
  EXPECT_THAT(status[0], HasSubstr("\"clipped\":\"クリップ 1個\"")) << "the Test";
  EXPECT_THAT(status[1], HasSubstr("\"clipped\":\"クリップ 1個\"")) << "its Apply";
  EXPECT_THAT(status[2], HasSubstr("\"clipped\":\"\"")) << "a Test that clips none";
}

TEST_F(BatchRun, TheNewVerbsSayHowTheyAreUsed) {
  // Two kinds of refusal: words that do not fit the verb's form give its usage, while values of
  // the right form but out of range name the limit. 22051 is just over half of the default 44100.
  // With rate 4000 the start of 3000 Hz is too high as well, but the rate is what gets reported.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"curve sine\n", "line 1: usage: curve saw-up|"},
      {"curve save\n", "line 1: usage: curve saw-up|"},
      {"curve\n", "line 1: usage: curve saw-up|"},
      {"wait -5\n", "line 1: usage: wait MS"},
      {"wait soon\n", "line 1: bad number \"soon\""},
      {"fade sideways\n", "line 1: usage: fade in|out [linear|exp|s]"},
      {"fade in cubic\n", "line 1: usage: fade in|out [linear|exp|s]"},
      {"select none\n", "line 1: usage: select all"},
      {"trim now\n", "line 1: usage: trim"},
      {"insert-silence -1\n", "line 1: usage: insert-silence MS"},
      {"once yes\n", "line 1: usage: once on|off"},
      {"normalize 1\n", "line 1: usage: normalize [DBFS]"},
      {"normalize -1.25\n", "line 1: usage: normalize [DBFS]"},
      {"normalize -60.1\n", "line 1: usage: normalize [DBFS]"},
      {"normalize -x\n", "line 1: usage: normalize [DBFS]"},
      {"tone organ 440 440 100\n", "line 1: usage: tone sine|square|"},
      {"tone sine x 440 100\n", "line 1: usage: tone sine|square|"},
      {"tone sine 440 440 100 linear volume 3\n", "line 1: usage: tone sine|square|"},
      {"tone sine 440 440 100 decay\n", "line 1: usage: tone sine|square|"},
      {"tone sine 440 440 0\n", "line 1: tone: MS is 1 to 10000"},
      {"tone sine 440 22051 100\n", "line 1: tone: START_HZ and END_HZ are 1 to half the rate"},
      {"tone sine 3000 440 100 rate 4000\n", "line 1: tone: the rate is 11025, 22050 or 44100"},
      {"tone sine 440 440 100 bits 24\n", "line 1: tone: the bits are 8 or 16"},
      {"tone saw 440 440 100 exp attack 101\n", "line 1: tone: the attack is 0 to the tone's 100"},
      {"tone saw 440 440 100 decay -1\n", "line 1: tone: the decay is 0 to the tone's 100"},
  };
  for (const auto& c : cases) {
    // Every script is a run of its own, since the first error ends it with status 2. The usage
    // texts are matched by their beginning only.
    const Output output = run(c.script);
    EXPECT_EQ(output.status, 2) << c.script;
    EXPECT_THAT(output.err, StartsWith(std::string("marivel-batch: ") + c.error)) << c.script;
  }
}

// Each edit verb is its menu item: one Apply that the undo item names.
TEST_F(BatchRun, TheEditVerbsApplyTheirMenuItems) {
  const struct {
    const char* verb;
    const char* undoCaption;
  } cases[] = {
      {"delete", "削除の適用を元に戻す(&U)"},
      {"trim", "範囲外削除の適用を元に戻す(&U)"},
      {"silence", "無音化の適用を元に戻す(&U)"},
      {"reverse", "反転の適用を元に戻す(&U)"},
      {"invert", "上下反転の適用を元に戻す(&U)"},
      {"fade in", "フェードインの適用を元に戻す(&U)"},
      {"fade out", "フェードアウトの適用を元に戻す(&U)"},
      {"dc", "直流成分除去の適用を元に戻す(&U)"},
      {"insert-silence 5", "無音挿入の適用を元に戻す(&U)"},
      {"cut", "切り取りの適用を元に戻す(&U)"},
  };
  for (const auto& c : cases) {
    // A separate run per verb, so the undo caption can only come from that verb.
    const Output output = run(std::string(c.verb) + "\nprint status\n");
    ASSERT_EQ(output.status, 0) << c.verb << ": " << output.err;
    EXPECT_THAT(lineWith(output, "\"status\""),
                HasSubstr(std::string("\"Undo1\":\"") + c.undoCaption))
        << c.verb;
  }
}

TEST_F(BatchRun, InsertSilenceAndSelectAllWorkOnTheWholeNewSound) {
  // 100 ms at 11025 Hz: 1102.5 samples, rounded up; then everything selected is kept.
  const Output output = run("insert-silence 100\nselect all\ntrim\ndump current {dir}out.wav\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_EQ(readFile(dir.file("out.wav")), newSoundFile(11025 + 1103));
}

// A WAV file put on the clipboard pastes over the whole sound; copied back, it is the same
// file; an empty clipboard has nothing to write.
TEST_F(BatchRun, TheClipboardVerbsCarryAWaveFileInAndOut) {
  std::vector<std::uint8_t> samples(300);
  // Steps of 7 modulo 256 go through all 256 values before repeating, so a lost, shifted or
  // swapped sample changes the file.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::uint8_t(i * 7);
  const std::vector<std::uint8_t> file = encodeWave(NewSoundFormat, samples.data(), 300);
  writeFile(dir.file("in.wav"), file);
  const Output output =
      run("clipboard {dir}in.wav\nselect all\npaste\ndump current {dir}out.wav\ncopy\n"
          "clipboard-to {dir}copied.wav\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_EQ(readFile(dir.file("out.wav")), file);
  EXPECT_EQ(readFile(dir.file("copied.wav")), file);
  // A new run does not inherit the clipboard of the one before.
  EXPECT_NE(run("clipboard-to {dir}none.wav\n").status, 0);
}

// The verb makes the tone it names, as one Apply; what it leaves out is the default.
TEST_F(BatchRun, TheToneVerbMakesTheToneItNamesAsOneNamedApply) {
  const Output output =
      run("tone square 2000 500 300 exp attack 2 decay 40 rate 11025 bits 8\nprint status\n"
          "dump current {dir}laser.wav\ntone sine 261.63 261.63 10\ndump current {dir}c.wav\n"
          "answer ok\nmenu Tone1\n");
  ASSERT_EQ(output.status, 0) << output.err;
  EXPECT_THAT(lineWith(output, "\"status\""), HasSubstr("\"Undo1\":\"音の作成を元に戻す(&U)\""));
  // The expected file comes from makeTone itself, so this checks how the verb reads its words and
  // fills in defaults, not the shape of the wave. The length is passed in bytes: 10 ms at 44100 is
  // 441 samples but 882 bytes at 16 bits.
  const auto fileOf = [](const ToneRequest& r) {
    const SoundSlot sound = makeTone(r);
    return encodeWave(sound.format(), sound.data(), std::uint32_t(sound.byteCount()));
  };
  ToneRequest laser{ToneWave::Square, 2000, 500, ToneGlide::Exponential, 300, 2, 40, 11025, 8};
  EXPECT_EQ(readFile(dir.file("laser.wav")), fileOf(laser));
  // Linear, 5 ms of attack, the decay no longer than the tone, 44100 per second, 16 bits.
  ToneRequest c{ToneWave::Sine, 261.63, 261.63, ToneGlide::Linear, 10, 5, 10, 44100, 16};
  EXPECT_EQ(readFile(dir.file("c.wav")), fileOf(c));
  EXPECT_EQ(lineWith(output, "\"dialog\""),
            "{\"event\":\"dialog\",\"kind\":\"tone\",\"title\":\"音を作る\",\"answer\":\"ok\"}");
}

}  // namespace
}  // namespace marivel::batch
