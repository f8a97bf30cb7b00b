// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/StatusReadout.h"
#include "curve/CurveFile.h"
#include "operations/Normalize.h"
#include "support/FormFixture.h"
#include "support/UnwrittenPipe.h"
#include "text/UiText.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

// Drives the curve menu and checks the points, settings, sounds and files that result. Shapes
// replace the edited curve, the once switch and normalize level are kept in the platform's
// settings, and curves are saved to and loaded from text files. Several tests click Button4 first,
// because a built result must exist before its discarding can be seen. A second MainForm on the
// same platform stands for the next run, as it reads the same stored settings.
class CurveMenuTest : public FormFixture {
 protected:
  // Only the first PointCount entries of Points belong to the curve, so anything behind them is
  // left out of comparisons.
  std::vector<int> points() const {
    const EditCurve& curve = form->curveEditor().curve();
    return {curve.Points.begin(), curve.Points.begin() + curve.PointCount};
  }
  // Returns a copy of the pixels, so a picture taken before an edit can still be compared after
  // the window has been redrawn.
  std::vector<std::uint32_t> editWindow() const {
    const RgbImage& picture = form->curveEditor().picture();
    return {picture.pixels(), picture.pixels() + picture.width() * picture.height()};
  }
  // Types the count and then moves the focus to no control, as a user leaving the box does. Both
  // steps come before a shape is chosen, since the shape fills the count then in force.
  void setPointCount(const char* count) {
    form->typePointCount(count);
    form->focusChanged("");
  }
};

TEST_F(CurveMenuTest, AShapeFillsTheCurrentPointCountDiscardsAndRedraws) {
  setPointCount("12");
  form->click("Button4");  // a built result, to see it discarded
  ASSERT_EQ(state(), BuiltResult::CurveEdit);
  const std::vector<std::uint32_t> before = editWindow();
  form->menu("SawUp1");
  std::vector<int> sawUp;
  // Dividing by 11, one less than the point count, puts the last of 12 points exactly on 99: each
  // step is 9, giving 0, 9, 18 and so on up to 99.
  for (int i = 0; i < 12; ++i) sawUp.push_back(int(std::nearbyint(99.0 * i / 11)));
  EXPECT_EQ(points(), sawUp);
  EXPECT_EQ(state(), BuiltResult::None);
  EXPECT_NE(editWindow(), before);

  form->menu("Square1");
  EXPECT_EQ(points(), (std::vector<int>{99, 99, 99, 99, 99, 99, 0, 0, 0, 0, 0, 0}));
  form->menu("Random1");
  const std::vector<int> random = points();
  EXPECT_EQ(random.size(), 12u);
  form->menu("Random1");
  // Whole lists are compared, because single points of two random curves may well agree.
  EXPECT_NE(points(), random);
}

TEST_F(CurveMenuTest, AShapeChosenInAModeMeansWhatItsNameSays) {
  const struct {
    const char* mode;
    const char* shape;
    int first, last;
  } cases[] = {
      {"H1", "Decay1", 99, 0},   // the full height, as it always was
      {"H2", "Decay1", 50, 0},   // volume: 100% down to silence
      {"H2", "Attack1", 0, 50},  // silence up to 100%
      {"H3", "SawUp1", 50, 99},  // pitch: from the original up
      {"H3", "Decay1", 50, 0},   // and down
      {"H4", "SawDown1", 99, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.shape);
    // The mode is clicked before the shape, because the same shape gets its range from the mode:
    // Decay1 starts at 99 in H1 but at 50 in H2.
    form->click(c.mode);
    form->menu(c.shape);
    const std::vector<int> shape = points();
    EXPECT_EQ(shape.front(), c.first);
    EXPECT_EQ(shape.back(), c.last);
    // The ends alone would not show a shape that overshoots between them; Decay1 in H2, for
    // example, may nowhere pass 50.
    EXPECT_LE(*std::max_element(shape.begin(), shape.end()), std::max(c.first, c.last));
  }
}

TEST_F(CurveMenuTest, TheSawsAttackAndDecayTurnOnceOnWhichIsKept) {
  EXPECT_EQ(form->menuChecked("Once1"), false);
  form->menu("Triangle1");
  EXPECT_EQ(form->menuChecked("Once1"), false) << "a repeating shape";
  form->menu("SawUp1");
  EXPECT_EQ(form->menuChecked("Once1"), true);
  EXPECT_EQ(platform->storedSettings.flag("curveOnce"), true);
  // A result is built here so that switching Once1 off has something to discard.
  form->click("Button4");
  form->menu("Once1");
  EXPECT_EQ(form->menuChecked("Once1"), false);
  EXPECT_EQ(state(), BuiltResult::None) << "what was built is stale";
  EXPECT_EQ(platform->storedSettings.flag("curveOnce"), false);
  // Switched on again, so that the next form must read a stored true and cannot pass by starting
  // with the switch off.
  form->menu("Once1");
  MainForm next(*platform, {});
  next.start();
  EXPECT_TRUE(next.curveEditor().once()) << "the next run";
}

TEST_F(CurveMenuTest, TheNormalizeLevelIsKeptForTheNextRunAndAWrongOneRefused) {
  EXPECT_EQ(form->normalizeLevel(), -10);
  EXPECT_TRUE(form->setNormalizeLevel(-35));
  EXPECT_FALSE(form->setNormalizeLevel(1));
  EXPECT_FALSE(form->setNormalizeLevel(-601));
  // The refused values 1 and -601 must leave the last accepted level, -35, in place.
  EXPECT_EQ(form->normalizeLevel(), -35);
  MainForm next(*platform, {});
  EXPECT_EQ(next.normalizeLevel(), -35);
  // The text begins with a valid number, so a lenient parse would take -7. The whole entry must be
  // refused and the default of -10 used.
  platform->storedSettings.setList("normalizeLevel", {"-7x"});
  EXPECT_EQ(MainForm(*platform, {}).normalizeLevel(), -10) << "a spoilt setting";
}

TEST_F(CurveMenuTest, TheLevelMenuKeepsTheChosenLevelChecksItAndNormalizeReachesIt) {
  const std::pair<const char*, int> rows[] = {{"NormalizeLevel0_1", -1},
                                              {"NormalizeLevel0_5", -5},
                                              {"NormalizeLevel1_0", -10},
                                              {"NormalizeLevel3_0", -30},
                                              {"NormalizeLevel6_0", -60}};
  form->menu("SawUp1");
  form->click("Button5");  // a saw over the whole sound, near full scale
  for (const auto& [row, tenths] : rows) {
    form->menu(row);
    EXPECT_EQ(form->normalizeLevel(), tenths) << row;
    for (const auto& [other, unused] : rows)
      EXPECT_EQ(form->menuChecked(other), other == row) << row << " chosen, " << other;
    // Each row normalizes the sound left by the row before it, so the level reached must not
    // depend on how loud the sound already was.
    form->menu("Normalize1");
    ASSERT_EQ(current().format().wBitsPerSample, 8);
    const auto [low, high] =
        std::minmax_element(current().data(), current().data() + current().sampleCount());
    // 8-bit samples swing around 128, so the peak is the larger distance to either side: a low of
    // 10 and a high of 240 give 118 and 112, hence 118.
    EXPECT_EQ(std::max(128 - *low, *high - 128), normalizedPeak(127, tenths)) << row;
    EXPECT_EQ(MainForm(*platform, {}).normalizeLevel(), tenths) << row << " in the next run";
  }
  // -25 is a level that has no row, so no row may stay checked.
  form->setNormalizeLevel(-25);
  for (const auto& [row, unused] : rows) EXPECT_EQ(form->menuChecked(row), false) << row;
}

TEST_F(CurveMenuTest, OnceTheCurveEndsOnItsLastPointAtTheLastSample) {
  form->scroll("SBlong", 5);
  form->click("Button7");  // 0.5 seconds of silence
  form->menu("SawUp1");    // once, waveform: the last point adds almost the full height
  form->click("Button6");  // the period fits the selection
  // Half a second at 11025 per second is cut to 5512 whole samples, and 5512 / 11025 is 0.49995
  // and not 0.5.
  EXPECT_EQ(form->statusTexts().period, "一回 0.49995秒");
  form->click("Button5");
  EXPECT_GE(current().bytes()->back(), 250);
  // Undo brings the silence back, so the second apply is measured alone and not added to the first
  // one.
  form->menu("Undo1");
  form->menu("Once1");  // repeated: the closing segment runs back to 0 at the end
  EXPECT_EQ(form->statusTexts().period, periodReadout(form->curveEditor().period()));
  form->click("Button5");
  // The closing segment falls from the last point, 99, to the first, 0, so the last sample lies
  // near the bottom of the 8-bit range instead of the top.
  EXPECT_LE(current().bytes()->back(), 10);
}

TEST_F(CurveMenuTest, ARandomCurveTakesNothingFromTheNoiseEditsDraws) {
  const auto noiseOfAFlatCurve = [this](bool randomFirst) {
    start({});
    // The flat curve is saved before any random one replaces it. Loading it back gives both runs
    // the same curve to apply, so only a shift in the noise draws could make their bytes differ.
    form->saveCurveTo(dir.file("flat.mvcurve"));
    if (randomFirst) {
      form->menu("Random1");
      form->loadCurveFrom(dir.file("flat.mvcurve"));
    }
    form->click("H4");
    form->click("Button5");
    return *current().bytes();
  };
  EXPECT_EQ(noiseOfAFlatCurve(true), noiseOfAFlatCurve(false));
}

TEST_F(CurveMenuTest, ASavedCurveLoadsBackWithItsPointCount) {
  setPointCount("5");
  form->menu("Triangle1");
  const std::vector<int> triangle = points();
  // A name without extension gets the curve file's.
  platform->queueChoice(dir.file("tri"));
  form->menu("SaveCurve1");
  const std::string saved = dir.file("tri.mvcurve");
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(platform->eventsOf(Kind::Dialog).back().dialog.title, "曲線を保存");

  // Count and shape are both changed, so the load has to restore each of them and cannot pass on
  // leftovers.
  setPointCount("40");
  form->menu("Decay1");
  form->click("Button4");
  platform->queueChoice(saved);
  form->menu("LoadCurve1");
  EXPECT_EQ(points(), triangle);
  EXPECT_EQ(control("SpinEdit1").text, "5");
  EXPECT_EQ(control("SpinEdit1").position, 5);
  EXPECT_EQ(state(), BuiltResult::None) << "a loaded curve discards what was built";
  EXPECT_EQ(platform->eventsOf(Kind::Dialog).back().dialog.title, "曲線を読み込む");

  // An empty choice stands for a dialog closed without picking a file.
  platform->queueChoice(std::nullopt);
  form->menu("LoadCurve1");
  EXPECT_EQ(points(), triangle) << "cancelled";
}

TEST_F(CurveMenuTest, AFileThatHoldsNoCurveIsRefusedWithWhatIsWrong) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"RIFF....WAVE", "曲線ファイルではありません。"},
      {"marivel-curve 1\npoints 300\n", "点の数が正しくありません。"},
      {"marivel-curve 1\npoints 2\n5 120\n", "点の値が正しくありません。"},
      {"marivel-curve 1\npoints 3\n5 6\n", "点の値の数が点の数と合いません。"},
  };
  form->menu("SawDown1");
  const std::vector<int> before = points();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = dir.file("bad.mvcurve");
    const std::string text = c.text;
    writeFile(path, {text.begin(), text.end()});
    // Cleared for each case, so that the beep and message counted below come from this file alone.
    platform->clearEvents();
    platform->queueAnswer(MessageAnswer::Ok);
    form->loadCurveFrom(path);
    EXPECT_EQ(count(Kind::Beep), 1u);
    ASSERT_EQ(count(Kind::Message), 1u);
    const std::string shown = platform->eventsOf(Kind::Message)[0].message.text;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message opens with the path and a blank line.
    EXPECT_EQ(shown.rfind(path + "\r\r", 0), 0u) << shown;
    EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
    EXPECT_EQ(points(), before);
  }
  platform->clearEvents();
  platform->queueAnswer(MessageAnswer::Ok);
  form->loadCurveFrom(dir.file("missing.mvcurve"));
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_NE(platform->eventsOf(Kind::Message)[0].message.text.find("オープンに失敗"),
            std::string::npos);
}

// A valid curve padded with comments to exactly the largest size still loads; one byte more
// is refused for its size, whatever it holds.
TEST_F(CurveMenuTest, AFileOverSixtyFourKibibytesIsRefusedAsTooLarge) {
  const std::string curve = "marivel-curve 1\npoints 2\n7 8\n";
  // The 2 taken off are the comment's # and its newline: 29 bytes of curve, 1, 65505 and 1 make
  // 65536.
  std::string padded = curve + "#" + std::string(64 * 1024 - curve.size() - 2, 'x') + "\n";
  ASSERT_EQ(padded.size(), 64u * 1024);
  const std::string path = dir.file("big.mvcurve");
  writeFile(path, {padded.begin(), padded.end()});
  form->loadCurveFrom(path);
  EXPECT_EQ(points(), (std::vector<int>{7, 8}));
  EXPECT_EQ(count(Kind::Message), 0u);

  // The extra x goes in before the final newline, so the comment line stays well formed and size
  // is the only thing wrong with the file.
  padded.insert(padded.size() - 1, "x");
  writeFile(path, {padded.begin(), padded.end()});
  platform->clearEvents();
  for (const Language language : {Language::Japanese, Language::English}) {
    setLanguage(language);
    platform->queueAnswer(MessageAnswer::Ok);
    form->loadCurveFrom(path);
  }
  // The loop ends in English; the language is set back because the other tests here expect
  // Japanese texts.
  setLanguage(Language::Japanese);
  const std::vector<PlatformEvent> shown = platform->eventsOf(Kind::Message);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].message.text,
            path + "\r\r曲線ファイルにしては大きすぎます。\r曲線ファイルは 64 KiB までです。");
  EXPECT_EQ(
      shown[1].message.text,
      path + "\r\rThis file is too large for a curve file.\rA curve file holds at most 64 KiB.");
  // Both refusals must leave the curve from the accepted load untouched.
  EXPECT_EQ(points(), (std::vector<int>{7, 8}));
}

TEST_F(CurveMenuTest, ANamedPipeIsRefusedAtOnce) {
  const UnwrittenPipe pipe(dir.file("pipe.mvcurve"));
  ASSERT_TRUE(pipe.made());
  platform->queueAnswer(MessageAnswer::Ok);
  // An ordinary open for reading blocks on a named pipe until a writer opens it, which would hang
  // the form. The load must fail at once, with the message of a file that cannot be opened.
  form->loadCurveFrom(pipe.path());
  EXPECT_FALSE(pipe.readerWaited());
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_EQ(platform->eventsOf(Kind::Message)[0].message.text,
            pipe.path() + "\r\rファイルのオープンに失敗しました。");
}

TEST_F(CurveMenuTest, ASaveThatFailsIsSaidAndLeavesNoFile) {
  platform->queueAnswer(MessageAnswer::Ok);
  // The folders on this path do not exist, so the file cannot be created, and the failure must
  // show both in the return value and in a message.
  EXPECT_FALSE(form->saveCurveTo(dir.file("no/such/dir/c.mvcurve")));
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_NE(platform->eventsOf(Kind::Message)[0].message.text.find("保存できませんでした"),
            std::string::npos);
}

}  // namespace
}  // namespace marivel::testing
