// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The detail view: following the current sound, zoom and scrolling, the selection through the
// markers' columns, the sonogram's cache, and what it reads to assistive technology.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/FormFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

class DetailViewForm : public FormFixture {
 protected:
  DetailView& view() { return form->detail(); }
  // The length bar at tenths of a second, applied.
  void applyLength(int tenths) {
    form->scroll("SBlong", tenths);
    form->click("Button7");
  }
  // The view's summary holds the current sound's samples.
  void expectFollowsTheCurrentSound() {
    const SampleSummary& summary = view().summary();
    ASSERT_EQ(summary.size(), current().sampleCount());
    for (std::int64_t i = 0; i < summary.size(); i += 97)
      ASSERT_EQ(summary.sample(i), current().bytes()->at(std::size_t(i))) << i;
  }
};

TEST_F(DetailViewForm, FollowsTheCurrentSoundOnEveryApplyUndoAndOpen) {
  EXPECT_EQ(view().span(), (ViewSpan{0, 11025})) << "the whole sound at first";
  form->click("Button8");  // a sine curve
  form->click("Button5");  // applied as a waveform
  expectFollowsTheCurrentSound();
  applyLength(25);
  EXPECT_EQ(view().span(), (ViewSpan{0, 27562})) << "a whole view shows the whole new sound";
  expectFollowsTheCurrentSound();
  form->menu("Undo1");
  EXPECT_EQ(view().span(), (ViewSpan{0, 11025}));
  expectFollowsTheCurrentSound();
  const std::vector<std::uint8_t> samples(3000, 200);
  const std::string path = dir.file("take.wav");
  writeFile(path, encodeWave(NewSoundFormat, samples.data(), 3000));
  platform->queueAnswer(MessageAnswer::No);  // not saved
  form->filesDropped({path});
  ASSERT_EQ(current().sampleCount(), 3000);
  expectFollowsTheCurrentSound();
}

TEST_F(DetailViewForm, ACloserViewKeepsItsPlaceAsFarAsTheNewSoundAllows) {
  view().resize(800, 100);
  view().zoomIn(400);
  view().zoomIn(0);
  const ViewSpan close = view().span();
  ASSERT_EQ(close.count, 2757);
  applyLength(20);
  EXPECT_EQ(view().span(), close);
  applyLength(1);  // 1102 samples: the view moves back into it
  EXPECT_EQ(view().span(), (ViewSpan{0, 1102}));
}

TEST_F(DetailViewForm, ZoomKeepsTheSampleUnderThePointerFromWholeToEightSamples) {
  view().resize(800, 100);
  const std::int64_t under = columnSamples(view().span(), 800, 600).begin;
  view().zoomIn(600);
  EXPECT_EQ(view().span().count, 5513);
  EXPECT_EQ(columnSamples(view().span(), 800, 600).begin, under);
  for (int i = 0; i < 20; ++i) view().zoomIn(600);
  EXPECT_EQ(view().span().count, DetailView::FewestSamples);
  EXPECT_LE(view().span().first, under);
  EXPECT_GT(view().span().first + view().span().count, under);
  view().scrollTo(100000);
  EXPECT_EQ(view().span().first, 11025 - DetailView::FewestSamples) << "kept within the sound";
  for (int i = 0; i < 20; ++i) view().zoomOut(10);
  EXPECT_EQ(view().span(), (ViewSpan{0, 11025}));
  moveMarkers(104, 311);  // columns 104 and 312: samples 2757 to 8269
  view().zoomToSelection();
  EXPECT_EQ(view().span(), (ViewSpan{2756, 8269 - 2757 + 1}));
  view().showWholeSound();
  EXPECT_EQ(view().span(), (ViewSpan{0, 11025}));
}

TEST_F(DetailViewForm, ShowsTheSelectionAndThePlayCursorInItsOwnColumns) {
  view().resize(800, 100);
  moveMarkers(104, 311);  // samples 2757 to 8269, 0-based 2756 to 8268
  EXPECT_EQ(view().selectionColumns(), (ColumnSpan{columnsShowing({0, 11025}, 800, 2756).first,
                                                   columnsShowing({0, 11025}, 800, 8268).last}));
  view().scrollTo(0);
  for (int i = 0; i < 4; ++i) view().zoomIn(0);  // samples 0 .. 688
  EXPECT_FALSE(view().selectionColumns()) << "the selection lies beyond the view";
  view().showWholeSound();
  EXPECT_FALSE(view().cursorColumn()) << "nothing plays";
  form->click("Button3");  // PLAY
  platform->advanceClock(0.5);
  form->followPlayback();
  EXPECT_EQ(view().cursorColumn(), columnsShowing({0, 11025}, 800, 5512).first);
  form->click("Button9");  // a Test plays another sound: no cursor
  form->followPlayback();
  EXPECT_FALSE(view().cursorColumn());
}

// A press and a drag in the view move the nearer marker to the overview's column for the
// sample under the pointer, as a drag over the overview to that column does.
TEST_F(DetailViewForm, APressSetsTheSelectionThroughTheMarkersColumns) {
  view().resize(800, 100);
  for (int i = 0; i < 6; ++i) view().zoomIn(0);  // 173 samples from the start
  form->click("Button9");
  ASSERT_EQ(state(), BuiltResult::Length);
  // Column 400 stands for sample index 86, on overview column 86 * 416 / 11024 = 3, whose
  // sample is index 3 * 11024 / 416 = 79.
  ASSERT_EQ(columnSamples(view().span(), 800, 400).begin, 86);
  form->detailViewMouse(MouseAction::Down, 400, 50, MouseButton::Left);
  EXPECT_TRUE(form->dragging());
  EXPECT_EQ(form->markers().leftColumn(), 3);
  EXPECT_EQ(state(), BuiltResult::None) << "discarded as by a drag";
  EXPECT_EQ(view().notice(),
            "選択の端は概観の列ごとにしか置けないため、87 サンプル目ではなく "
            "80 サンプル目に置きました。");
  // Column 366 stands for sample index 79 itself: the notice goes.
  ASSERT_EQ(columnSamples(view().span(), 800, 366).begin, 79);
  form->detailViewMouse(MouseAction::Move, 366, 50, MouseButton::None);
  EXPECT_EQ(view().notice(), "");
  form->detailViewMouse(MouseAction::Up, 366, 50, MouseButton::Left);
  EXPECT_FALSE(form->dragging());
  form->detailViewMouse(MouseAction::Move, 700, 50, MouseButton::None);
  EXPECT_EQ(form->markers().leftColumn(), 3) << "no drag after the release";
  form->detailViewMouse(MouseAction::Down, 700, 50, MouseButton::Right);
  EXPECT_FALSE(form->dragging()) << "only the left button";
  EXPECT_EQ(form->markers().rightColumn(), 416);
  form->detailViewMouse(MouseAction::Down, 400, 50, MouseButton::Left);
  form->detailViewMouse(MouseAction::Up, 400, 50, MouseButton::Left);
  ASSERT_NE(view().notice(), "");
  form->click("Button7");  // another sound: the notice was about the last one
  EXPECT_EQ(view().notice(), "");
}

TEST_F(DetailViewForm, TheSonogramIsKeptUntilTheSoundChanges) {
  view().setMode(DetailView::Mode::Sonogram);
  const float* first = view().sonogram().frame(0);
  view().zoomIn(100);
  (void)view().picture();
  EXPECT_EQ(view().sonogram().frame(0), first) << "zooming computes nothing again";
  EXPECT_EQ(view().sonogram().fftSize(), 1024);
  view().setFftSize(333);
  EXPECT_EQ(view().fftSize(), 1024) << "only the sizes offered";
  view().setFftSize(256);
  EXPECT_EQ(view().sonogram().fftSize(), 256);
  form->click("Button8");
  form->click("Button5");
  // The sine's frames now stand above the floor.
  const Sonogram& after = view().sonogram();
  EXPECT_GT(*std::max_element(after.frame(10), after.frame(10) + after.bins()), -20.0f);
}

TEST_F(DetailViewForm, ReadsAsTheTimeItShowsAndTheSelection) {
  view().resize(800, 100);
  moveMarkers(104, 311);
  view().zoomToSelection();
  const AccessibleValue value = view().accessibleValue();
  EXPECT_EQ(value.text, "表示 0.24998秒 – 0.75002秒、選択 0.24998秒 – 0.75002秒");
  EXPECT_DOUBLE_EQ(value.current, 2756.0 / 11025);
}

TEST_F(DetailViewForm, TimeMarksStandOnRoundSecondsAtLeastTheirSpacingApart) {
  view().resize(800, 100);
  const std::vector<AxisTick> ticks = view().timeTicks(70);
  ASSERT_EQ(ticks.size(), 10u);  // every 0.1 s: 80 columns apart
  EXPECT_EQ(ticks[0].at, 0);
  EXPECT_EQ(ticks[0].text, "0.0秒");
  EXPECT_EQ(ticks[3].text, "0.3秒");
  EXPECT_EQ(ticks[3].at, 240);
  for (int i = 0; i < 20; ++i) view().zoomIn(0);  // 8 samples: a mark every 0.1 ms
  const std::vector<AxisTick> close = view().timeTicks(70);
  ASSERT_EQ(close.size(), 8u);
  EXPECT_EQ(close[1].text, "0.0001秒");
  EXPECT_EQ(close[1].at, 110) << "1.1025 samples of 100 columns each";
  const std::vector<AxisTick> hertz = view().frequencyTicks(10);
  ASSERT_FALSE(hertz.empty());
  EXPECT_EQ(hertz.back().text, "5 kHz");
}

TEST_F(DetailViewForm, TheViewMenuOpensAndClosesIt) {
  EXPECT_FALSE(view().shown());
  EXPECT_EQ(form->menuChecked("DetailView1"), false);
  form->menu("DetailView1");
  EXPECT_TRUE(view().shown());
  EXPECT_EQ(form->menuChecked("DetailView1"), true);
  view().hide();  // its window closed
  EXPECT_EQ(form->menuChecked("DetailView1"), false);
}

}  // namespace
}  // namespace marivel::testing
