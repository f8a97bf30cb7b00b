// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <string_view>

#include "text/UiText.h"

namespace marivel {

struct MenuItem {
  std::string_view name;
  std::string_view parent;    // "MainMenu1" for the menus of the bar; an item can be a submenu
  std::string_view caption;   // Japanese, "&" marks the access key; "-" is a separator
  std::string_view shortcut;  // in Qt's portable key-sequence form, or empty
  int helpContext;
};

// MainMenu1 in its order. The Edit, View, Curve and Play menus, the recent files, Import,
// Export and the shortcuts other than F1 are ours. An item that other items name as their
// parent is a submenu; an empty caption is given by the window's state.
inline constexpr std::array<MenuItem, 48> MainMenuItems{{
    {"File1", "MainMenu1", MARIVEL_TEXT("ﾌｧｲﾙ(&F)"), "", 0},
    {"New1", "File1", MARIVEL_TEXT("新規作成(&N)"), "Ctrl+N", 19},
    {"Open1", "File1", MARIVEL_TEXT("開く(&O)"), "Ctrl+O", 20},
    {"K1", "File1", MARIVEL_TEXT("上書き保存(&S)"), "Ctrl+S", 21},
    {"SaveAs1", "File1", MARIVEL_TEXT("名前を付けて保存(&A)"), "Ctrl+Shift+S", 22},
    {"Recent1", "File1", MARIVEL_TEXT("最近使ったファイル(&R)"), "", 55},
    {"RecentFile1", "Recent1", "", "", 55},
    {"RecentFile2", "Recent1", "", "", 55},
    {"RecentFile3", "Recent1", "", "", 55},
    {"RecentFile4", "Recent1", "", "", 55},
    {"RecentFile5", "Recent1", "", "", 55},
    {"RecentFile6", "Recent1", "", "", 55},
    {"RecentFile7", "Recent1", "", "", 55},
    {"RecentFile8", "Recent1", "", "", 55},
    {"N3", "File1", "-", "", 0},
    {"Import1", "File1", MARIVEL_TEXT("取り込み(&I)…"), "Ctrl+I", 39},
    {"Export1", "File1", MARIVEL_TEXT("書き出し(&E)…"), "Ctrl+E", 40},
    {"N1", "File1", "-", "", 0},
    {"Exit1", "File1", MARIVEL_TEXT("終了(&X)"), "Ctrl+Q", 24},
    {"Edit1", "MainMenu1", MARIVEL_TEXT("編集(&E)"), "", 0},
    {"Undo1", "Edit1", MARIVEL_TEXT("元に戻す(&U)"), "Ctrl+Z", 37},
    {"Redo1", "Edit1", MARIVEL_TEXT("やり直し(&R)"), "Ctrl+Y; Ctrl+Shift+Z", 38},
    {"N5", "Edit1", "-", "", 0},
    {"PlayOnChange1", "Edit1", MARIVEL_TEXT("変更したら試聴(&P)"), "", 52},
    {"View1", "MainMenu1", MARIVEL_TEXT("表示(&V)"), "", 0},
    {"StatusBar1", "View1", MARIVEL_TEXT("ステータスバー(&S)"), "", 51},
    {"DetailView1", "View1", MARIVEL_TEXT("詳細表示(&D)"), "Ctrl+D", 56},
    {"Language1", "View1", "言語 / Language", "", 0},
    {"Japanese1", "Language1", "日本語", "", 0},
    {"English1", "Language1", "English", "", 0},
    {"Curve1", "MainMenu1", MARIVEL_TEXT("曲線(&C)"), "", 0},
    {"SawUp1", "Curve1", MARIVEL_TEXT("のこぎり波・上り(&U)"), "", 53},
    {"SawDown1", "Curve1", MARIVEL_TEXT("のこぎり波・下り(&D)"), "", 53},
    {"Triangle1", "Curve1", MARIVEL_TEXT("三角波(&T)"), "", 53},
    {"Square1", "Curve1", MARIVEL_TEXT("矩形波(&Q)"), "", 53},
    {"Attack1", "Curve1", MARIVEL_TEXT("立ち上がり(&A)"), "", 53},
    {"Decay1", "Curve1", MARIVEL_TEXT("減衰(&E)"), "", 53},
    {"Random1", "Curve1", MARIVEL_TEXT("ランダム(&R)"), "", 53},
    {"N4", "Curve1", "-", "", 0},
    {"SaveCurve1", "Curve1", MARIVEL_TEXT("曲線を保存(&S)…"), "", 54},
    {"LoadCurve1", "Curve1", MARIVEL_TEXT("曲線を読み込む(&L)…"), "", 54},
    {"Play1", "MainMenu1", MARIVEL_TEXT("再生(&P)"), "", 0},
    {"PlaySound1", "Play1", MARIVEL_TEXT("再生(&P)"), "Ctrl+P", 6},
    {"Stop1", "Play1", MARIVEL_TEXT("停止(&S)"), "Esc", 50},
    {"Help1", "MainMenu1", MARIVEL_TEXT("ﾍﾙﾌﾟ(&H)"), "", 0},
    {"Contents1", "Help1", MARIVEL_TEXT("目次"), "F1", 0},
    {"N2", "Help1", "-", "", 0},
    {"About1", "Help1", MARIVEL_TEXT("ﾊﾞｰｼﾞｮﾝ情報(&A)"), "", 0},
}};

// True when other items of MainMenuItems have name as their parent.
constexpr bool isSubmenu(std::string_view name) {
  for (const MenuItem& item : MainMenuItems) {
    if (item.parent == name) return true;
  }
  return false;
}

// The item of MainMenuItems with that name, or nullptr.
constexpr const MenuItem* menuItemNamed(std::string_view name) {
  for (const MenuItem& item : MainMenuItems) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace marivel
