// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <cmath>
#include <functional>

#include "app/StatusReadout.h"
#include "support/FormFixture.h"
#include "support/UnwrittenPipe.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

using Kind = PlatformEvent::Kind;

TEST(StatusReadout, SaysTheSelectionItsTimesAndItsLength) {
  const struct {
    SampleRange selection;
    std::uint32_t rate;
    const char* text;
  } cases[] = {
      {{1, 11025}, 11025, "選択 1–11025 (11025) 0.00000–1.00000秒 (1.00000秒)"},
      // 2205 samples from 0.1 s to 0.2 s; the length as the period fit takes it, 0.1f.
      {{2206, 4410}, 22050, "選択 2206–4410 (2205) 0.10000–0.20000秒 (0.10000秒)"},
      // One sample lasts 1 / 44100 = 0.0000227 s.
      {{1, 1}, 44100, "選択 1–1 (1) 0.00000–0.00002秒 (0.00002秒)"},
      // 44100 * 2.5 = 110250: the last sample ends at 2.5 s.
      {{88201, 110250}, 44100, "選択 88201–110250 (22050) 2.00000–2.50000秒 (0.50000秒)"},
      {{1, 1}, 0, "選択 1–1 (1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(selectionReadout(c.selection, c.rate), c.text);
}

TEST(StatusReadout, SaysThePeriodThePointThePositionAndTheHistory) {
  EXPECT_EQ(periodReadout(0.001f), "周期 0.00100秒 1000.00Hz");
  EXPECT_EQ(periodReadout(0.5f), "周期 0.50000秒 2.00Hz");
  EXPECT_EQ(periodReadout(3.0f), "周期 3.00000秒 0.33Hz");
  EXPECT_EQ(playingReadout(0.534), "再生 0.53秒");
  EXPECT_EQ(playingReadout(std::nullopt), "");
  EXPECT_EQ(historyReadout("長さの適用", ""), "元に戻す: 長さの適用");
  EXPECT_EQ(historyReadout("", "音量の適用"), "やり直し: 音量の適用");
  EXPECT_EQ(historyReadout("長さの適用", "音量の適用"), "元に戻す: 長さの適用");
  EXPECT_EQ(historyReadout("", ""), "");
}

class StatusBarTest : public FormFixture {
 protected:
  // Column c of the 417 columns of the overview stands for sample c (n - 1) / 416 + 1.
  static std::int32_t sampleOfColumn(int column, std::int32_t samples) {
    return std::int32_t(std::int64_t(column) * (samples - 1) / 416 + 1);
  }
  void convertTo(const char* rate) {
    form->click(rate);
    form->click("Button2");
  }
};

TEST_F(StatusBarTest, TheSelectionFollowsTheMarkersAtEveryRate) {
  const struct {
    const char* rate;  // the format button, none for the new sound's 11025
    int left, right;   // the markers' left edges
  } cases[] = {
      {nullptr, 0, 415}, {nullptr, 100, 300}, {nullptr, 207, 207},
      {"s2", 13, 401},   {"s4", 1, 2},        {"s4", 390, 414},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    start({});
    if (c.rate != nullptr) convertTo(c.rate);
    const SampleRange taken = form->markers().selection();
    moveMarkers(c.left, c.right);
    const std::int32_t samples = current().sampleCount();
    const SampleRange expected{sampleOfColumn(c.left, samples),
                               sampleOfColumn(c.right + 1, samples)};
    EXPECT_EQ(form->statusTexts().selection,
              selectionReadout(expected, current().format().nSamplesPerSec));
    // Shown as the markers move; the selection itself is taken only when something needs it.
    EXPECT_EQ(form->markers().selection().first, taken.first);
    EXPECT_EQ(form->markers().selection().last, taken.last);
  }
}

TEST_F(StatusBarTest, ThePeriodAndThePointUnderThePointer) {
  form->scroll("SBHensyu", 50);
  EXPECT_EQ(form->statusTexts().period, periodReadout(form->curveEditor().period()));
  EXPECT_EQ(form->statusTexts().period, "周期 0.00500秒 200.00Hz");

  fillCurve(70);
  const int count = form->curveEditor().curve().PointCount;
  form->mouse("Image2", MouseAction::Move, curveColumn(7, count), 10, MouseButton::None);
  EXPECT_EQ(form->statusTexts().pointer, "点 8/40: 70");
  form->mouse("Image2", MouseAction::Move, curveColumn(39, 40), 10, MouseButton::None);
  EXPECT_EQ(form->statusTexts().pointer, "点 40/40: 70");
  form->typePointCount("20");
  form->focusChanged("");
  EXPECT_EQ(form->statusTexts().pointer, "") << "point 39 is gone";
  form->mouse("Image2", MouseAction::Move, curveColumn(7, 20), 10, MouseButton::None);
  EXPECT_EQ(form->statusTexts().pointer, "点 8/20: 70");
  form->pointerLeft("Image2");
  EXPECT_EQ(form->statusTexts().pointer, "");
}

TEST_F(StatusBarTest, UndoAndRedoNameEachKindOfApply) {
  const std::string mixing = dir.file("mix.wav");
  const std::vector<std::uint8_t> samples(100, 200);
  writeFile(mixing, encodeWave(NewSoundFormat, samples.data(), 100));
  const struct {
    const char* name;
    std::function<void(MainForm&, ScriptedPlatform&)> apply;
  } cases[] = {
      {"長さの適用",
       [](MainForm& f, ScriptedPlatform&) {
         f.scroll("SBlong", 5);
         f.click("Button7");
       }},
      {"波形の適用", [](MainForm& f, ScriptedPlatform&) { f.click("Button5"); }},
      {"音量の適用",
       [](MainForm& f, ScriptedPlatform&) {
         f.click("H2");
         f.click("Button5");
       }},
      {"高さの適用",
       [](MainForm& f, ScriptedPlatform&) {
         f.click("H3");
         f.click("Button5");
       }},
      {"雑音の適用",
       [](MainForm& f, ScriptedPlatform&) {
         f.click("H4");
         f.click("Button5");
       }},
      {"削除の適用",
       [](MainForm& f, ScriptedPlatform&) {
         f.click("H5");
         f.click("Button5");
       }},
      {"ミキシングの適用",
       [&mixing](MainForm& f, ScriptedPlatform& p) {
         f.click("H6");
         p.queueChoice(mixing);
         f.click("Panel3");
         f.click("Button5");
       }},
      {"形式変換の適用",
       [](MainForm& f, ScriptedPlatform&) {
         f.click("s2");
         f.click("Button2");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start({});
    EXPECT_EQ(form->menuCaption("Undo1"), "元に戻す(&U)");
    c.apply(*form, *platform);
    ASSERT_TRUE(form->menuEnabled("Undo1"));
    EXPECT_EQ(form->menuCaption("Undo1"), std::string(c.name) + "を元に戻す(&U)");
    EXPECT_EQ(form->statusTexts().history, std::string("元に戻す: ") + c.name);
    form->menu("Undo1");
    EXPECT_EQ(form->menuCaption("Undo1"), "元に戻す(&U)");
    EXPECT_EQ(form->menuCaption("Redo1"), std::string(c.name) + "をやり直す(&R)");
    EXPECT_EQ(form->statusTexts().history, std::string("やり直し: ") + c.name);
  }
}

// The count: the samples at full scale after the edit less those before, when more.
TEST(StatusReadout, SaysHowManySamplesClipped) {
  EXPECT_EQ(clippedReadout(962), "クリップ 962個");
  EXPECT_EQ(clippedReadout(0), "");
}

TEST_F(StatusBarTest, SaysHowManySamplesTheLastTestOrApplyClipped) {
  const WaveFormat mono16{1, 1, 22050, 44100, 2, 16, 0};
  const auto open = [&](const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t v : samples) {
      bytes.push_back(std::uint8_t(v & 0xFF));
      bytes.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
    writeFile(dir.file("s.wav"), encodeWave(mono16, bytes.data(), std::uint32_t(bytes.size())));
    start({dir.file("s.wav")});
    form->menu("SelectAll1");
  };
  // Twice the volume: 20000 and -20000 clip; 32767 and -32768 were at full scale already.
  const std::vector<std::int16_t> loud = {20000, -20000, 32767, -32768, 100, 0};
  open(loud);
  fillCurve(99);
  form->click("H2");
  form->click("Button4");
  EXPECT_EQ(form->statusTexts().clipped, "クリップ 2個") << "after the Test";
  form->menu("PlaySound1");
  EXPECT_EQ(form->statusTexts().clipped, "クリップ 2個") << "PLAY clips nothing and keeps it";
  form->click("Button5");
  EXPECT_EQ(form->statusTexts().clipped, "クリップ 2個") << "the Apply of the same sound";
  form->menu("Undo1");
  EXPECT_EQ(form->statusTexts().clipped, "") << "after an undo";
  // Inverted, -32768 clips to 32767 and 32767 leaves full scale: no more at full scale.
  form->menu("Invert1");
  EXPECT_EQ(form->statusTexts().clipped, "");
  // The mean, -15000, taken away: 30000 clips at 32767.
  open({-30000, -30000, -30000, 30000});
  form->menu("DcOffset1");
  EXPECT_EQ(form->statusTexts().clipped, "クリップ 1個") << "an edit of the selection";
  form->menu("Undo1");
  form->menu("Redo1");
  EXPECT_EQ(form->statusTexts().clipped, "") << "after a redo";
  form->click("Button7");
  EXPECT_EQ(form->statusTexts().clipped, "") << "a length that clips nothing";
}

TEST_F(StatusBarTest, ThePlayCursorFollowsThePlayersProcessedTime) {
  const struct {
    const char* rate;
    double seconds;
  } cases[] = {{nullptr, 0.0}, {nullptr, 0.25}, {nullptr, 0.999}, {"s4", 0.5}, {"s2", 0.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    start({});
    if (c.rate != nullptr) convertTo(c.rate);
    form->click("Button3");
    platform->advanceClock(c.seconds);
    form->followPlayback();
    const std::uint32_t rate = current().format().nSamplesPerSec;
    // The last column whose sample is not after the one playing.
    const auto playing = std::int64_t(std::floor(c.seconds * rate));
    int column = 0;
    while (column < 416 && sampleOfColumn(column + 1, current().sampleCount()) <= playing + 1)
      ++column;
    ASSERT_TRUE(form->playCursor().column());
    EXPECT_EQ(*form->playCursor().column(), column);
    EXPECT_EQ(form->statusTexts().playing, playingReadout(c.seconds));
  }
  platform->advanceClock(0.9);  // the last one played 0.1 s of one second
  form->followPlayback();
  EXPECT_FALSE(form->playCursor().column()) << "gone at the end";
  EXPECT_EQ(form->statusTexts().playing, "");
}

TEST_F(StatusBarTest, OnlyTheCurrentSoundHasACursorAndEscStopsWhatPlays) {
  form->click("Button3");
  form->followPlayback();
  ASSERT_TRUE(form->playCursor().column());
  // Test of the length plays a sound as long as the current one, but not the current one.
  form->click("Button9");
  platform->advanceClock(0.1);
  form->followPlayback();
  EXPECT_FALSE(form->playCursor().column());
  EXPECT_EQ(form->statusTexts().playing, "再生 0.10秒");

  form->click("Button3");
  platform->advanceClock(0.1);
  form->followPlayback();
  ASSERT_TRUE(form->playCursor().column());
  platform->clearEvents();
  form->menu("Stop1");
  EXPECT_EQ(count(Kind::Stop), 1u);
  EXPECT_FALSE(form->playCursor().column());
  EXPECT_FALSE(platform->playbackPosition());

  // An undo while PLAY plays puts another sound on the overview: its cursor goes.
  form->scroll("SBlong", 5);
  form->click("Button7");
  form->click("Button3");
  form->menu("Undo1");
  form->followPlayback();
  EXPECT_FALSE(form->playCursor().column());
}

// The scripted player reads what it plays as the window's player does: a named pipe in the
// scratch file's place is a file it cannot play, refused at once.
TEST(ScriptedPlayer, BeepsAtOnceForANamedPipe) {
  TempDir dir;
  const UnwrittenPipe pipe(dir.file("tmp.wav"));
  ASSERT_TRUE(pipe.made());
  ScriptedPlatform platform;
  platform.play(pipe.path());
  EXPECT_FALSE(pipe.readerWaited());
  ASSERT_EQ(platform.events().size(), 1u);
  EXPECT_EQ(platform.events()[0].kind, Kind::Beep);
  EXPECT_FALSE(platform.playbackPosition());
}

TEST_F(StatusBarTest, TheStatusBarIsShownUnlessTheUserHidesItAndTheChoiceIsKept) {
  EXPECT_TRUE(form->statusBarShown());
  EXPECT_EQ(form->menuChecked("StatusBar1"), true);
  EXPECT_FALSE(form->menuChecked("New1")) << "no check mark";
  form->menu("StatusBar1");
  EXPECT_FALSE(form->statusBarShown());
  EXPECT_EQ(form->menuChecked("StatusBar1"), false);
  EXPECT_EQ(platform->storedSettings.flag("statusBar"), false);
  // The next start reads the choice.
  MainForm again(*platform, {});
  EXPECT_FALSE(again.statusBarShown());
}

}  // namespace
}  // namespace marivel::testing
