// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "canvas/RgbImage.h"
#include "text/UiText.h"

namespace marivel {

enum class AboutFont {
  PGothic,  // the window's design font "ＭＳ Ｐゴシック"
  System,   // the plain system face
};

struct AboutLabel {
  std::string_view name;
  int left, top;  // designed corner; labels size themselves to their text
  std::string_view caption;
  AboutFont font;
  int pixelHeight;  // character height
  bool bold;
  Rgb colour;
};

struct AboutPlacement {
  int left;
  int pixelHeight;
};

struct AboutRect {
  int left, top, width, height;
};

// The About box: its layout and its one action. The window built from it holds no logic.
class AboutLayout {
 public:
  static constexpr std::string_view Caption = MARIVEL_TEXT("ﾊﾞｰｼﾞｮﾝ情報");
  static constexpr int ClientWidth = 314;
  static constexpr int ClientHeight = 97;
  static constexpr int Left = 205;  // outer frame on the screen
  static constexpr int Top = 257;
  // Window font height for everything without a font of its own.
  static constexpr int FontPixelHeight = 12;

  // In creation order.
  static constexpr std::array<AboutLabel, 4> Labels{{
      {"Label1", 56, 8, "Marivel", AboutFont::PGothic, 24, true, Red},
      {"Label2", 232, 24, "Version " MARIVEL_VERSION, AboutFont::PGothic, 13, false, Red},
      {"Label3", 32, 48, "© Marivel developers  MIT License", AboutFont::System, 16, false, Black},
      {"Label4", 72, 72, MARIVEL_TEXT("ソース: Marivel リポジトリ (README 参照)"),
       AboutFont::System, 16, false, Black},
  }};
  // The icon's frame (raised outer and inner bevel, one pixel each) and the icon inside it.
  static constexpr AboutRect Panel1{8, 8, 37, 37};
  static constexpr int BevelWidth = 1;
  static constexpr AboutRect Image1{2, 2, 32, 32};

  // Where a label stands and how tall its characters are, given the width of its text at a
  // character height: at its designed left and height when the text ends inside the box;
  // else moved left so that it does (but never left of the margin); and where even that
  // is not enough, in the largest smaller height that fits, down to MinPixelHeight. So no
  // text is ever cut off at the edge of the box, whatever the fonts of the desktop.
  static AboutPlacement placeLabel(const AboutLabel& label,
                                   const std::function<int(int pixelHeight)>& textWidth);
  static constexpr int Margin = 8;
  static constexpr int MinPixelHeight = 9;

  // The icon was clicked: the box closes.
  void iconClicked() { closeRequested_ = true; }
  bool closeRequested() const { return closeRequested_; }

 private:
  bool closeRequested_ = false;
};

}  // namespace marivel
