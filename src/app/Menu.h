// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <array>
#include <string_view>

namespace marivel {

struct MenuItem {
  std::string_view name;
  std::string_view parent;    // "MainMenu1" for the menus of the bar
  std::string_view caption;   // "&" marks the access key; "-" is a separator
  std::string_view shortcut;  // in Qt's portable key-sequence form, or empty
  int helpContext;
};

// MainMenu1 in its order. The Edit, View, Curve and Play menus, the recent files, Import,
// Export and the shortcuts other than F1 are ours. An item that other items name as their
// parent is a submenu; an empty caption is given by the window's state.
inline constexpr std::array<MenuItem, 43> MainMenuItems{{
    {"File1", "MainMenu1", "ﾌｧｲﾙ(&F)", "", 0},
    {"New1", "File1", "新規作成(&N)", "Ctrl+N", 19},
    {"Open1", "File1", "開く(&O)", "Ctrl+O", 20},
    {"K1", "File1", "上書き保存(&S)", "Ctrl+S", 21},
    {"SaveAs1", "File1", "名前を付けて保存(&A)", "Ctrl+Shift+S", 22},
    {"Recent1", "File1", "最近使ったファイル(&R)", "", 55},
    {"RecentFile1", "Recent1", "", "", 55},
    {"RecentFile2", "Recent1", "", "", 55},
    {"RecentFile3", "Recent1", "", "", 55},
    {"RecentFile4", "Recent1", "", "", 55},
    {"RecentFile5", "Recent1", "", "", 55},
    {"RecentFile6", "Recent1", "", "", 55},
    {"RecentFile7", "Recent1", "", "", 55},
    {"RecentFile8", "Recent1", "", "", 55},
    {"N3", "File1", "-", "", 0},
    {"Import1", "File1", "取り込み(&I)…", "Ctrl+I", 39},
    {"Export1", "File1", "書き出し(&E)…", "Ctrl+E", 40},
    {"N1", "File1", "-", "", 0},
    {"Exit1", "File1", "終了(&X)", "Ctrl+Q", 24},
    {"Edit1", "MainMenu1", "編集(&E)", "", 0},
    {"Undo1", "Edit1", "元に戻す(&U)", "Ctrl+Z", 37},
    {"Redo1", "Edit1", "やり直し(&R)", "Ctrl+Y; Ctrl+Shift+Z", 38},
    {"N5", "Edit1", "-", "", 0},
    {"PlayOnChange1", "Edit1", "変更したら試聴(&P)", "", 52},
    {"View1", "MainMenu1", "表示(&V)", "", 0},
    {"StatusBar1", "View1", "ステータスバー(&S)", "", 51},
    {"Curve1", "MainMenu1", "曲線(&C)", "", 0},
    {"SawUp1", "Curve1", "のこぎり波・上り(&U)", "", 53},
    {"SawDown1", "Curve1", "のこぎり波・下り(&D)", "", 53},
    {"Triangle1", "Curve1", "三角波(&T)", "", 53},
    {"Square1", "Curve1", "矩形波(&Q)", "", 53},
    {"Attack1", "Curve1", "立ち上がり(&A)", "", 53},
    {"Decay1", "Curve1", "減衰(&E)", "", 53},
    {"Random1", "Curve1", "ランダム(&R)", "", 53},
    {"N4", "Curve1", "-", "", 0},
    {"SaveCurve1", "Curve1", "曲線を保存(&S)…", "", 54},
    {"LoadCurve1", "Curve1", "曲線を読み込む(&L)…", "", 54},
    {"Play1", "MainMenu1", "再生(&P)", "", 0},
    {"Stop1", "Play1", "停止(&S)", "Esc", 50},
    {"Help1", "MainMenu1", "ﾍﾙﾌﾟ(&H)", "", 0},
    {"Contents1", "Help1", "目次", "F1", 0},
    {"N2", "Help1", "-", "", 0},
    {"About1", "Help1", "ﾊﾞｰｼﾞｮﾝ情報(&A)", "", 0},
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
