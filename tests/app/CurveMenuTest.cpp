// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <cmath>
#include <filesystem>

#include "curve/CurveFile.h"
#include "support/FormFixture.h"
#include "support/UnwrittenPipe.h"
#include "text/UiText.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

class CurveMenuTest : public FormFixture {
 protected:
  std::vector<int> points() const {
    const EditCurve& curve = form->curveEditor().curve();
    return {curve.Points.begin(), curve.Points.begin() + curve.PointCount};
  }
  std::vector<std::uint32_t> editWindow() const {
    const RgbImage& picture = form->curveEditor().picture();
    return {picture.pixels(), picture.pixels() + picture.width() * picture.height()};
  }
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
  EXPECT_NE(points(), random);
}

TEST_F(CurveMenuTest, ARandomCurveTakesNothingFromTheNoiseEditsDraws) {
  const auto noiseOfAFlatCurve = [this](bool randomFirst) {
    start({});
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
    platform->clearEvents();
    platform->queueAnswer(MessageAnswer::Ok);
    form->loadCurveFrom(path);
    EXPECT_EQ(count(Kind::Beep), 1u);
    ASSERT_EQ(count(Kind::Message), 1u);
    const std::string shown = platform->eventsOf(Kind::Message)[0].message.text;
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
  std::string padded = curve + "#" + std::string(64 * 1024 - curve.size() - 2, 'x') + "\n";
  ASSERT_EQ(padded.size(), 64u * 1024);
  const std::string path = dir.file("big.mvcurve");
  writeFile(path, {padded.begin(), padded.end()});
  form->loadCurveFrom(path);
  EXPECT_EQ(points(), (std::vector<int>{7, 8}));
  EXPECT_EQ(count(Kind::Message), 0u);

  padded.insert(padded.size() - 1, "x");
  writeFile(path, {padded.begin(), padded.end()});
  platform->clearEvents();
  for (const Language language : {Language::Japanese, Language::English}) {
    setLanguage(language);
    platform->queueAnswer(MessageAnswer::Ok);
    form->loadCurveFrom(path);
  }
  setLanguage(Language::Japanese);
  const std::vector<PlatformEvent> shown = platform->eventsOf(Kind::Message);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].message.text,
            path + "\r\r曲線ファイルにしては大きすぎます。\r曲線ファイルは 64 KiB までです。");
  EXPECT_EQ(
      shown[1].message.text,
      path + "\r\rThis file is too large for a curve file.\rA curve file holds at most 64 KiB.");
  EXPECT_EQ(points(), (std::vector<int>{7, 8}));
}

TEST_F(CurveMenuTest, ANamedPipeIsRefusedAtOnce) {
  const UnwrittenPipe pipe(dir.file("pipe.mvcurve"));
  ASSERT_TRUE(pipe.made());
  platform->queueAnswer(MessageAnswer::Ok);
  form->loadCurveFrom(pipe.path());
  EXPECT_FALSE(pipe.readerWaited());
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_EQ(platform->eventsOf(Kind::Message)[0].message.text,
            pipe.path() + "\r\rファイルのオープンに失敗しました。");
}

TEST_F(CurveMenuTest, ASaveThatFailsIsSaidAndLeavesNoFile) {
  platform->queueAnswer(MessageAnswer::Ok);
  EXPECT_FALSE(form->saveCurveTo(dir.file("no/such/dir/c.mvcurve")));
  ASSERT_EQ(count(Kind::Message), 1u);
  EXPECT_NE(platform->eventsOf(Kind::Message)[0].message.text.find("保存できませんでした"),
            std::string::npos);
}

}  // namespace
}  // namespace marivel::testing
