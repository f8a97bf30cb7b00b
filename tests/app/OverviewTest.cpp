// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The overview, its labels, the brightness bar and the selection markers of the main window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "overview/IndexedBitmap.h"
#include "support/FormFixture.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

constexpr int W = 417, H = 105;

class OverviewForm : public FormFixture {
 protected:
  void press(int x, int y, MouseButton button = MouseButton::Left) {
    form->mouse("Image1", MouseAction::Down, x, y, button);
  }
  void move(int x, int y = 50) {
    form->mouse("Image1", MouseAction::Move, x, y, MouseButton::None);
  }
  void release(int x, int y = 50, MouseButton button = MouseButton::Left) {
    form->mouse("Image1", MouseAction::Up, x, y, button);
  }
  // Drags with the left button from x to each of the points in turn.
  void drag(int from, std::initializer_list<int> to) {
    press(from, 50);
    for (int x : to) move(x);
    release(to.size() ? *(to.end() - 1) : from);
  }
  std::pair<int, int> markers() const {
    return {form->controls()["Bevel1"].left, form->controls()["Bevel2"].left};
  }
  std::pair<int, int> selection() const {
    const SampleRange marked = markedSamples();
    return {marked.first, marked.last};
  }
  // An 8-bit sound of alternating levels: every column is busy.
  std::string busySoundFile() {
    std::vector<std::uint8_t> samples(11025);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = i % 2 ? 40 : 220;
    const std::string path = dir.file("busy.wav");
    writeFile(path, encodeWave(NewSoundFormat, samples.data(), std::uint32_t(samples.size())));
    return path;
  }
  // Starts again with the busy sound.
  void startWithBusySound(bool overviewOnlyWhenRead = false) {
    start({busySoundFile()}, overviewOnlyWhenRead);
    ASSERT_EQ(current().sampleCount(), 11025);
  }
};

TEST_F(OverviewForm, StartShowsSilenceAsOneOliveRowAndTheLabels) {
  const RgbImage& image = form->overview().picture();
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      Rgb expected = y == 51 ? rgb(128, 128, 0) : Black;
      // The bitmap lands one pixel up and left: the last column and row keep the start's
      // white, and the teal centre line shows in the last column only.
      if (x == W - 1 || y == H - 1) expected = x == W - 1 && y == 53 ? Teal : White;
      ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(form->controls()["Label5"].caption, "11kHz");
  EXPECT_EQ(form->controls()["Label7"].caption, "8Bit");
  EXPECT_EQ(form->controls()["Label12"].caption, "1.00秒");
  EXPECT_EQ(form->controls()["Label6"].caption, "11025Byte");
  EXPECT_EQ(form->overview().brightnessDivisor(), float(std::sqrt(3.0L)));
  EXPECT_EQ(form->overview().bitmap().stride(), 420);
  EXPECT_EQ(form->overview().bitmap().topRowOffset(), 43680);
}

TEST_F(OverviewForm, BrightnessShowsOnlyWhenTheDraggedThumbIsLetGo) {
  startWithBusySound();
  const RgbImage atStart = form->overview().picture();
  form->scroll("ScrollBar1", 100);
  EXPECT_EQ(form->overview().brightnessDivisor(), float(std::sqrt(10.0L)));
  EXPECT_EQ(form->overview().picture(), atStart) << "a step changes the divisor only";
  form->release("ScrollBar1");
  // Every turn counts: the darker bars of the larger divisor.
  EXPECT_NE(form->overview().picture(), atStart);
  // Image column 200 shows the bars of samples 5301 to 5327: 26 turns, as the shared first
  // sample repeats a rise. 26 / 1.73 + 16 gives index 31, 26 / 3.16 + 16 index 24.
  EXPECT_EQ(atStart.pixel(200, 30), rgb(248, 248, 0));
  EXPECT_EQ(form->overview().picture().pixel(200, 30), rgb(192, 192, 0));
}

TEST_F(OverviewForm, DraggingMovesTheNearerMarkerAndDiscards) {
  form->click("Button9");  // builds and plays the length change
  ASSERT_EQ(state(), BuiltResult::Length);
  press(100, 50);
  EXPECT_TRUE(form->dragging());
  EXPECT_EQ(markers(), std::make_pair(0, 415)) << "the press alone moves nothing";
  EXPECT_EQ(state(), BuiltResult::Length) << "and discards nothing";
  move(100);
  EXPECT_EQ(state(), BuiltResult::None);
  move(300);  // 200 from the left marker, 116 from the right one
  move(200);  // 100 from either: the right one
  release(200);
  EXPECT_FALSE(form->dragging());
  EXPECT_EQ(markers(), std::make_pair(100, 199));
  EXPECT_EQ(selection(), std::make_pair(2651, 5301));
  move(150);
  EXPECT_EQ(markers(), std::make_pair(100, 199)) << "no drag after the release";
}

TEST_F(OverviewForm, TheImageKeepsTheMouseWhileTheButtonIsHeld) {
  drag(300, {100, 300, 200});
  ASSERT_EQ(markers(), std::make_pair(100, 199));
  press(150, 50);
  move(500, -40);  // taken as 416: the right marker
  EXPECT_EQ(markers(), std::make_pair(100, 415));
  move(-20, 400);  // taken as 0: the left marker
  EXPECT_EQ(markers(), std::make_pair(0, 415));
  release(-20, 400);
  EXPECT_FALSE(form->dragging());
}

TEST_F(OverviewForm, PressesOnAMarkerReachTheMarkerOnly) {
  drag(300, {300, 200});  // the right marker to 199: its rectangle covers 199 .. 207
  ASSERT_EQ(markers(), std::make_pair(0, 199));
  struct Case {
    int x, y;
    bool drags;
  };
  // The left marker covers columns 0 .. 13; outside the image nothing of the overview is hit.
  for (const Case c :
       {Case{0, 0, false}, Case{13, 104, false}, Case{199, 50, false}, Case{207, 0, false},
        Case{14, 50, true}, Case{198, 50, true}, Case{208, 104, true}, Case{100, 105, false},
        Case{-1, 50, false}, Case{417, 50, false}}) {
    press(c.x, c.y);
    EXPECT_EQ(form->dragging(), c.drags) << c.x << "," << c.y;
    // The moves of a press on a marker go to that marker too.
    move(60);
    EXPECT_EQ(markers(), std::make_pair(c.drags ? 60 : 0, 199)) << c.x << "," << c.y;
    release(60);
    EXPECT_FALSE(form->dragging());
    form->click("SpeedButton3");
  }
}

TEST_F(OverviewForm, OnlyTheLeftButtonDragsButAnyReleaseEndsTheDrag) {
  press(100, 50, MouseButton::Right);
  EXPECT_FALSE(form->dragging());
  move(100);
  EXPECT_EQ(markers(), std::make_pair(0, 415));
  release(100, 50, MouseButton::Right);

  press(100, 50);
  press(100, 50, MouseButton::Right);
  EXPECT_TRUE(form->dragging());
  release(100, 50, MouseButton::Right);
  EXPECT_FALSE(form->dragging());
  // A release on a marker while the image holds the mouse still reaches the image.
  press(100, 50);
  release(5, 50);
  EXPECT_FALSE(form->dragging());
}

TEST_F(OverviewForm, ArrowButtonsSendTheMarkersToTheEndsWithoutDiscarding) {
  drag(300, {140, 300, 250});
  ASSERT_EQ(markers(), std::make_pair(140, 249));
  form->click("Button9");
  ASSERT_EQ(state(), BuiltResult::Length);
  form->click("SpeedButton3");
  EXPECT_EQ(markers(), std::make_pair(0, 249));
  form->click("SpeedButton2");
  EXPECT_EQ(markers(), std::make_pair(0, 415));
  EXPECT_EQ(state(), BuiltResult::Length);
  EXPECT_EQ(selection(), std::make_pair(1, 11025));
}

struct MarkerKeyCase {
  int left, right;  // the marker columns before the key
  const char* key;
  int leftAfter, rightAfter;
};

void PrintTo(const MarkerKeyCase& c, std::ostream* os) {
  *os << c.key << " from " << c.left << ".." << c.right;
}

class MarkerKeys : public OverviewForm, public ::testing::WithParamInterface<MarkerKeyCase> {};

INSTANTIATE_TEST_SUITE_P(
    Keys, MarkerKeys,
    ::testing::Values(
        MarkerKeyCase{0, 416, "Right", 1, 416}, MarkerKeyCase{5, 416, "Left", 4, 416},
        MarkerKeyCase{0, 416, "Left", 0, 416}, MarkerKeyCase{0, 416, "shift+Right", 10, 416},
        MarkerKeyCase{7, 416, "shift+Left", 0, 416}, MarkerKeyCase{0, 416, "ctrl+Left", 0, 415},
        MarkerKeyCase{0, 300, "ctrl+Right", 0, 301},
        MarkerKeyCase{0, 416, "ctrl+shift+Left", 0, 406},
        MarkerKeyCase{0, 410, "ctrl+shift+Right", 0, 416}, MarkerKeyCase{200, 300, "Home", 0, 300},
        MarkerKeyCase{200, 300, "End", 200, 416},
        // Near the other marker a key goes as far as a drag still moves its own
        // marker: the left one short of the midpoint, the right one to it.
        MarkerKeyCase{100, 110, "shift+Right", 104, 110},
        MarkerKeyCase{100, 110, "ctrl+shift+Left", 100, 105},
        MarkerKeyCase{100, 101, "Right", 100, 101},
        MarkerKeyCase{100, 101, "ctrl+Left", 100, 101}));

// A key moves its marker as a drag to the same column does: the same markers, the same
// selection taken by a build, and what was built discarded.
TEST_P(MarkerKeys, MoveAMarkerAsTheSameDragDoes) {
  const MarkerKeyCase c = GetParam();
  startWithBusySound();
  moveMarkers(c.left, c.right - 1);
  ASSERT_EQ(markers(), std::make_pair(c.left, c.right - 1));
  form->click("Button4");  // a build: the Test of the curve edit
  ASSERT_EQ(state(), BuiltResult::CurveEdit);
  const std::optional<MarkerKey> key = markerKeyNamed(c.key);
  ASSERT_TRUE(key);
  ASSERT_TRUE(form->key("Image1", *key));
  EXPECT_EQ(markers(), std::make_pair(c.leftAfter, c.rightAfter - 1));
  EXPECT_EQ(form->focusedControl(), "Image1");
  EXPECT_EQ(state(), BuiltResult::None) << "what was built is stale, as after a drag";
  form->click("Button4");
  const SampleRange keyed = form->markers().selection();

  // The same move by the mouse, on a form of its own.
  const std::pair<int, int> afterKey = markers();
  startWithBusySound();
  moveMarkers(c.left, c.right - 1);
  const int moved = c.leftAfter != c.left ? c.leftAfter : c.rightAfter;
  // Pressed where no marker takes the press.
  int free = 0;
  for (const char* marker : {"Bevel1", "Bevel2", "Bevel1"}) {
    const Control& m = control(marker);
    if (free >= m.left && free < m.left + m.width) free = m.left + m.width;
  }
  press(free, 50);
  move(moved);
  release(moved);
  EXPECT_EQ(markers(), afterKey);
  form->click("Button4");
  EXPECT_EQ(form->markers().selection().first, keyed.first);
  EXPECT_EQ(form->markers().selection().last, keyed.last);
}

TEST_F(OverviewForm, OnlyTheOverviewTakesMarkerKeys) {
  EXPECT_FALSE(form->key("Image2", MarkerKey{false, 1}));
  EXPECT_FALSE(markerKeyNamed("Up"));
  EXPECT_FALSE(markerKeyNamed("ctrl+Home"));
  EXPECT_EQ(markers(), std::make_pair(0, 415));
}

// Whatever the form did since the last read, an overview drawn only when read shows what one
// drawn at once shows: the pictures of the sound and the brightness of the last redraw.
TEST_F(OverviewForm, AnOverviewDrawnWhenReadShowsWhatOneDrawnAtOnceShows) {
  const std::string empty = dir.file("empty.wav");
  writeFile(empty, encodeWave(NewSoundFormat, nullptr, 0));
  const auto applyHalfVolume = [this] {
    drawCurve({25});
    form->click("H2");
    form->click("Button5");
  };
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"nothing after the start", [] {}},
      {"an Apply", applyHalfVolume},
      {"an Apply under the overlay",
       [&] {
         form->click("SpeedButton1");
         applyHalfVolume();
       }},
      {"an Apply, then its undo",
       [&] {
         applyHalfVolume();
         form->menu("Undo1");
       }},
      // The empty sound leaves the pictures as they were: those of the busy one.
      {"a sound without samples opened", [&] { form->filesDropped({empty}); }},
      {"the brightness moved, the thumb still held", [this] { form->scroll("ScrollBar1", 100); }},
      {"the brightness let go",
       [this] {
         form->scroll("ScrollBar1", 100);
         form->release("ScrollBar1");
       }},
      {"the window closed", [this] { form->close(); }},
  };
  for (const Case& c : cases) {
    std::vector<RgbImage> seen[2];
    for (const bool onlyWhenRead : {false, true}) {
      startWithBusySound(onlyWhenRead);
      c.act();
      const IndexedPicture bitmap = form->overview().bitmap().picture();
      RgbImage bars(bitmap.width, bitmap.height, Black);
      bars.drawIndexed(bitmap, 0, 0);
      seen[onlyWhenRead] = {form->overview().picture(), bars, form->curveEditor().picture()};
    }
    EXPECT_TRUE(seen[0] == seen[1]) << c.name;
  }
  // Reads in between change nothing either.
  std::vector<RgbImage> atOnce;
  for (const bool onlyWhenRead : {false, true}) {
    startWithBusySound(onlyWhenRead);
    std::vector<RgbImage> reads{form->overview().picture()};
    applyHalfVolume();
    reads.push_back(form->overview().picture());
    form->menu("Undo1");
    form->scroll("ScrollBar1", 50);
    reads.push_back(form->overview().picture());
    form->release("ScrollBar1");
    reads.push_back(form->overview().picture());
    if (!onlyWhenRead)
      atOnce = reads;
    else
      EXPECT_TRUE(reads == atOnce);
  }
}

}  // namespace
}  // namespace marivel::testing
