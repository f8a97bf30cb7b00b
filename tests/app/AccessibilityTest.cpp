// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// What assistive technology reads of the controls: names, descriptions and values.
#include <gmock/gmock.h>

#include "app/Accessibility.h"
#include "support/FormFixture.h"

namespace marivel {
namespace {

using testing::FormFixture;
using AccessibleTexts = FormFixture;

TEST_F(AccessibleTexts, EveryControlHasANameInEveryMode) {
  for (const char* mode : {"H1", "H2", "H3", "H4", "H5", "H6"}) {
    form->click(mode);
    for (const Control& c : form->controls().all())
      EXPECT_FALSE(accessibleName(c).empty()) << mode << " " << c.name;
  }
}

struct TextCase {
  const char* id;
  const char* name;
  const char* description;
};

TEST_F(AccessibleTexts, NamesSayWhatAControlIsAndDescriptionsWhatItShows) {
  form->click("H2");
  const TextCase cases[] = {
      {"Button9", "テスト", "この長さを試す"},  // caption and hint
      {"Button6", "周期を長さに合わせる", ""},  // no caption: the hint names it
      {"UpDown1", "曲線を上下に動かす", ""},    // neither
      {"Label1", "上端の目盛り", "200%"},       // a caption that shows a value
      {"Label4", "周期(秒)", ""},               // a caption alone
      {"Image2", "波形表示窓", "点 1/40: 50"},  // its hint is the point cursor
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(accessibleName(control(c.id)), c.name) << c.id;
    EXPECT_EQ(accessibleDescription(control(c.id)), c.description) << c.id;
  }
}

// Each arrow of an up-down is named for the step it takes.
TEST_F(AccessibleTexts, EachArrowOfAnUpDownIsNamedForItsStep) {
  struct Case {
    const char* id;
    const char* up;
    const char* down;
  };
  const Case cases[] = {{"UpDown1", "曲線を上げる", "曲線を下げる"},
                        {"UpDown2", "曲線を右へずらす", "曲線を左へずらす"},
                        {"UpDown3", "sinの振幅を大きく", "sinの振幅を小さく"}};
  int upDowns = 0;
  for (const Control& c : form->controls().all()) upDowns += c.kind == ControlKind::UpDown;
  EXPECT_EQ(upDowns, int(std::size(cases)));
  for (const Case& c : cases) {
    const ArrowNames names = upDownArrowNames(control(c.id));
    EXPECT_EQ(names.up, c.up) << c.id;
    EXPECT_EQ(names.down, c.down) << c.id;
  }
  // What the names say: the step up raises the curve, shifts it right; the step down of the
  // sine's arrows (at their top after the first sine) narrows the next sine.
  form->click("Button8");
  const EditCurve before = form->curveEditor().curve();
  form->upDown("UpDown1", true);
  EXPECT_EQ(form->curveEditor().curve().Points[0], before.Points[0] + 5);
  form->upDown("UpDown1", false);
  form->upDown("UpDown2", true);
  EXPECT_EQ(form->curveEditor().curve().Points[1], before.Points[0]);
  const int amplitude = control("UpDown3").position;
  form->upDown("UpDown3", false);
  EXPECT_LT(control("UpDown3").position, amplitude);
}

TEST_F(AccessibleTexts, EditWindowValueIsTheSelectedPoint) {
  form->key("Image2", CursorKey::Next);
  form->key("Image2", CursorKey::RaiseTen);
  const AccessibleValue value = form->editWindowValue();
  EXPECT_EQ(value.current, 60);
  EXPECT_EQ(value.minimum, 0);
  EXPECT_EQ(value.maximum, 99);
  EXPECT_EQ(value.step, 1);
  EXPECT_EQ(value.text, "点 2/40: 60");
  form->setSelectedPointValue(120);
  EXPECT_EQ(form->curveEditor().curve().Points[1], 99) << "limited to 0..99";
}

TEST_F(AccessibleTexts, OverviewValueIsTheSelectionInSeconds) {
  // The new sound: one second at 11025 per second, all of it selected.
  AccessibleValue value = form->overviewValue();
  EXPECT_DOUBLE_EQ(value.current, 1.0);
  EXPECT_DOUBLE_EQ(value.maximum, 1.0);
  EXPECT_EQ(value.text, "0.000秒 – 1.000秒");
  // The left marker at the middle column of 417 stands for sample 208 * 11024 / 416 + 1.
  moveMarkers(208, control("Bevel2").left);
  value = form->overviewValue();
  EXPECT_DOUBLE_EQ(value.current, 1.0 - 5512.0 / 11025);
  EXPECT_EQ(value.text, "0.500秒 – 1.000秒");
}

}  // namespace
}  // namespace marivel
