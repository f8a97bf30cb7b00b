// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

// What the main menu's rows are made with: the commands' struct, a friend of the form, and the
// makers of rows that differ only in what they choose.
#include <filesystem>
#include <string>
#include <string_view>

#include "app/MainForm.h"
#include "app/Menu.h"
#include "curve/CurvePresets.h"
#include "operations/CurveEdits.h"
#include "operations/RangeEdits.h"
#include "text/UiText.h"

namespace marivel {

inline constexpr TestGroup CurveGroup = TestGroup::CurveEdit;

// "長さの適用を元に戻す(&U)": the menu item names the Apply it takes back or brings again.
// pattern: the caption with %1 for the name.
inline std::string historyCaption(const std::string& name, std::string_view pattern) {
  return name.empty() ? std::string() : uiFormat(pattern, {uiString(name)});
}

// The rows reach the form's parts as its own handlers do.
struct MenuCommands {
  static const MenuItem items[];

  // The curve menu's item of a built-in shape.
  template <CurveShape Shape>
  static constexpr MenuItem shape(std::string_view name, std::string_view caption) {
    return {.name = name,
            .parent = "Curve1",
            .caption = caption,
            .helpContext = 53,
            .run = [](MainForm& f) { f.curve_.fillShape(Shape, f.modes_.shapeSpan(Shape)); },
            .group = CurveGroup};
  }

  // An item of a submenu of kept choices: it chooses Value through the form's Choose, and is
  // checked while Chosen gives Value.
  template <auto Value, auto Chosen, auto Choose>
  static constexpr MenuItem choice(std::string_view name, std::string_view parent,
                                   std::string_view caption, int helpContext) {
    return {.name = name,
            .parent = parent,
            .caption = caption,
            .helpContext = helpContext,
            .run = [](MainForm& f) { (f.*Choose)(Value); },
            .checked = [](const MainForm& f) { return (f.*Chosen)() == Value; }};
  }

  // The item of the fades' submenu that chooses Shape.
  template <FadeShape Shape>
  static constexpr MenuItem fadeShape(std::string_view name, std::string_view caption) {
    return choice<Shape, &MainForm::fadeShape, &MainForm::setFadeShape>(name, "FadeShape1", caption,
                                                                        56);
  }

  static bool generated(const MainForm& f) { return f.generation_.has_value(); }
  // An item of the generate menu; all but a category's need a generation before them.
  static constexpr MenuItem generateItem(std::string_view name, std::string_view caption,
                                         std::string_view shortcut, int helpContext,
                                         void (*run)(MainForm&), bool afterGeneration = true) {
    return {.name = name,
            .parent = "Generate1",
            .caption = caption,
            .shortcut = shortcut,
            .helpContext = helpContext,
            .run = run,
            .enabled = afterGeneration ? generated : nullptr};
  }
  template <SoundCategory Category>
  static constexpr MenuItem generate(std::string_view name, std::string_view caption) {
    return generateItem(
        name, caption, "", 72, [](MainForm& f) { f.generate(Category); }, false);
  }

  // The item of the submenu of silence that puts Milliseconds before the selection.
  template <int Milliseconds>
  static constexpr MenuItem insertSilence(std::string_view name, std::string_view caption) {
    return {.name = name,
            .parent = "InsertSilence1",
            .caption = caption,
            .helpContext = 56,
            .run = [](MainForm& f) { f.insertSilence(Milliseconds); }};
  }

  // The item of the normalise level's submenu that keeps Tenths / 10 dBFS for 正規化.
  template <int Tenths>
  static constexpr MenuItem normalizeLevel(std::string_view name, std::string_view caption) {
    return choice<Tenths, &MainForm::normalizeLevel, &MainForm::setNormalizeLevel>(
        name, "NormalizeLevel1", caption, 71);
  }

  // The item of place Index (0-based) of the recent files.
  template <std::size_t Index>
  static constexpr MenuItem recentFile(std::string_view name) {
    return {.name = name,
            .parent = "Recent1",
            .helpContext = 55,
            .run =
                [](MainForm& f) {
                  // A copy: opening puts the file first in the list.
                  if (Index >= f.recent_.paths().size()) return;
                  const std::string path = f.recent_.paths()[Index];
                  if (f.recent_.entry(Index) == RecentFiles::Entry::Imported)
                    f.importExport_.importFile(path);
                  else
                    f.documents_.openFile(path);
                },
            .enabled =
                [](const MainForm& f) {
                  std::error_code error;
                  return Index < f.recent_.paths().size() &&
                         std::filesystem::exists(f.recent_.paths()[Index], error);
                },
            .shownCaption =
                [](const MainForm& f) {
                  return Index < f.recent_.paths().size()
                             ? "&" + std::to_string(Index + 1) + " " + f.recent_.paths()[Index]
                             : std::string();
                },
            .visible = [](const MainForm& f) { return Index < f.recent_.paths().size(); }};
  }
};

}  // namespace marivel
