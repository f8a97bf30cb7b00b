// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// A user with the keyboard alone draws a curve, applies it and plays the result.
#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "curve/EditCurve.h"
#include "gui/WindowFixture.h"
#include "scripted/ScriptedPlatform.h"

namespace marivel::testing {
namespace {

class KeyboardDrawing : public WindowFixture {
 protected:
  QWidget* focused() const { return QApplication::focusWidget(); }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused() != nullptr ? focused() : window.get(), key, modifiers);
  }
  // Tab (or Shift+Tab) until the control has the focus; false when it never comes.
  bool tabTo(const char* name, bool backwards = false) {
    for (int i = 0; i < 80; ++i) {
      if (focused() != nullptr && focused()->objectName() == name) return true;
      press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return false;
  }
};

// Up from 0 to 99 over the first half of the points, down again over the second.
std::vector<int> triangle(int points) {
  std::vector<int> values;
  for (int i = 0; i < points; ++i) {
    const int half = points / 2;
    values.push_back((i <= half ? i : points - i) * 99 / half);
  }
  return values;
}

TEST_F(KeyboardDrawing, ATriangleDrawnWithKeysAppliedAsVolumeAndPlayed) {
  // The same steps on the logic alone, by control id, beside the window.
  ScriptedPlatform platform;
  MainForm twin(platform, {});
  twin.start();

  // A tone to shape: the sine curve applied as a waveform.
  ASSERT_TRUE(tabTo("Button8"));
  press(Qt::Key_Space);
  ASSERT_TRUE(tabTo("Button5"));
  press(Qt::Key_Return);
  twin.click("Button8");
  twin.click("Button5");

  // The triangle, point by point: to 0, up in tens and ones, on to the next point.
  ASSERT_TRUE(tabTo("Image2"));
  const std::vector<int> values = triangle(40);
  for (const int value : values) {
    press(Qt::Key_PageDown);
    for (int i = 0; i < value / 10; ++i) press(Qt::Key_Up, Qt::ShiftModifier);
    for (int i = 0; i < value % 10; ++i) press(Qt::Key_Up);
    press(Qt::Key_Right);
  }
  const EditCurve& curve = window->form().curveEditor().curve();
  EXPECT_EQ(std::vector<int>(curve.Points.begin(), curve.Points.begin() + 40), values);
  for (int point = 0; point < 40; ++point) {
    twin.key("Image2", CursorKey::Bottom);
    for (int i = 0; i < values[point]; ++i) twin.key("Image2", CursorKey::Raise);
    twin.key("Image2", CursorKey::Next);
  }

  // As a volume envelope over the whole sound: the mode, the period fitted, Apply.
  ASSERT_TRUE(tabTo("H2", true));
  press(Qt::Key_Space);
  ASSERT_TRUE(tabTo("Button6", true));
  press(Qt::Key_Space);
  ASSERT_TRUE(tabTo("Button5"));
  press(Qt::Key_Return);
  for (const char* control : {"H2", "Button6", "Button5"}) twin.click(control);

  const SoundSlot& sound = window->form().document().current();
  ASSERT_EQ(sound.sampleCount(), twin.document().current().sampleCount());
  EXPECT_TRUE(
      std::equal(sound.data(), sound.data() + sound.byteCount(), twin.document().current().data()))
      << "the keys give what the same steps give the logic";
  // Silent at both ends, loudest in the middle.
  const auto loudness = [&](int from, int to) {
    int loudest = 0;
    for (int i = from; i < to; ++i) loudest = std::max(loudest, std::abs(sound.data()[i] - 128));
    return loudest;
  };
  const int n = sound.sampleCount();
  EXPECT_LT(loudness(0, n / 20), loudness(n / 2 - n / 20, n / 2 + n / 20) / 4);
  EXPECT_LT(loudness(n - n / 20, n), loudness(n / 2 - n / 20, n / 2 + n / 20) / 4);

  // PLAY's key: what plays is the shaped sound.
  press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(window->form().document().builtResult(), BuiltResult::PlayCopy);
  std::ifstream scratch(window->form().preview().scratchPath(), std::ios::binary);
  const std::vector<char> played{std::istreambuf_iterator<char>(scratch), {}};
  ASSERT_GE(played.size(), 44u + std::size_t(sound.byteCount()));
  EXPECT_TRUE(std::equal(sound.data(), sound.data() + sound.byteCount(),
                         reinterpret_cast<const std::uint8_t*>(played.data()) + 44));
}

}  // namespace
}  // namespace marivel::testing
