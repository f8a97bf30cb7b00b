// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
// The main menu: one row a command, with what it runs.
#include <algorithm>
#include <filesystem>

#include "app/MainForm.h"
#include "app/Menu.h"
#include "curve/CurvePresets.h"
#include "operations/CurveEdits.h"
#include "operations/RangeEdits.h"
#include "text/UiText.h"

namespace marivel {

namespace {

// Holds the whole main menu as one constant table of rows, with two searches over it. Rows are
// tied together by strings alone: a row's parent is the name of another row, or MainMenu1 for the
// bar, so the tree has no pointers to keep in step. Rows that differ in one choice come from the
// makers in MenuCommands; the others are written out in the table. What a row does, shows or
// allows is a function that takes the form, so the table has no state of its own and the answers
// come from the form at the moment of the call.
constexpr TestGroup Curve = TestGroup::CurveEdit;

// "長さの適用を元に戻す(&U)": the menu item names the Apply it takes back or brings again.
// pattern: the caption with %1 for the name.
std::string historyCaption(const std::string& name, std::string_view pattern) {
  // The name goes through uiString here, when the caption is built, and only then into the %1 of
  // the pattern. With no name there is nothing to put in that place, so the result is an empty
  // string and not a caption with a gap in front.
  return name.empty() ? std::string() : uiFormat(pattern, {uiString(name)});
}

}  // namespace

// The rows reach the form's parts as its own handlers do.
struct MenuCommands {
  // Being a static member matters: the lambdas in its initialiser then have the access of
  // MenuCommands, which the form's parts such as curve_ and documents_ ask for. The same table at
  // namespace scope would lose that access. The bound is left open here and comes from the number
  // of rows in the definition.
  static const MenuItem items[];

  // The curve menu's item of a built-in shape.
  template <CurveShape Shape>
  static constexpr MenuItem shape(std::string_view name, std::string_view caption) {
    // Shape is a template argument and not an ordinary one so that the lambda can use it without a
    // capture; only a lambda without captures converts to a plain function pointer, which a
    // constant table can hold. The span is asked of modes_ when the item runs, so it follows the
    // mode of that moment. The group is also on the random, once and load rows, but not on the one
    // that saves, which leaves the curve as it is.
    return {.name = name,
            .parent = "Curve1",
            .caption = caption,
            .helpContext = 53,
            .run = [](MainForm& f) { f.curve_.fillShape(Shape, f.modes_.shapeSpan(Shape)); },
            .group = Curve};
  }

  // applyGeneration stores generation_ as one of its last steps, after its edit has gone through.
  // A first generation that fails therefore leaves the items that ask this still off.
  static bool generated(const MainForm& f) { return f.generation_.has_value(); }
  // An item of the generate menu; all but a category's need a generation before them.
  static constexpr MenuItem generateItem(std::string_view name, std::string_view caption,
                                         std::string_view shortcut, int helpContext,
                                         void (*run)(MainForm&), bool afterGeneration = true) {
    // run is an ordinary parameter here, since callers hand over a captureless lambda that is
    // already a function pointer. The predicate only governs the menu: mutate, generateAgain and
    // saveGenerationSteps test generation_ again themselves and return quietly without one, so a
    // call that comes by another way does no harm to the optional.
    return {.name = name,
            .parent = "Generate1",
            .caption = caption,
            .shortcut = shortcut,
            .helpContext = helpContext,
            .run = run,
            .enabled = afterGeneration ? generated : nullptr};
  }
  // One instance a category, for the reason given at shape: the category has to be part of the
  // type for the lambda to stay without captures. The form is given the category alone, with no
  // seed from the menu.
  template <SoundCategory Category>
  static constexpr MenuItem generate(std::string_view name, std::string_view caption) {
    // The false leaves the predicate out. A category's item is what makes the first generation; if
    // it waited for one as the others do, no item of this menu could ever bring the rest to life.
    return generateItem(
        name, caption, "", 72, [](MainForm& f) { f.generate(Category); }, false);
  }

  // The item of the submenu of silence that puts Milliseconds before the selection.
  template <int Milliseconds>
  static constexpr MenuItem insertSilence(std::string_view name, std::string_view caption) {
    // The number stands twice in a row of the table, as the template argument that is inserted and
    // in the caption that is read, and nothing compares the two. A new length needs both:
    // insertSilence<50> goes with "50 ms".
    return {.name = name,
            .parent = "InsertSilence1",
            .caption = caption,
            .helpContext = 56,
            .run = [](MainForm& f) { f.insertSilence(Milliseconds); }};
  }

  // The item of place Index (0-based) of the recent files.
  template <std::size_t Index>
  static constexpr MenuItem recentFile(std::string_view name) {
    // The table has a fixed eight of these rows while the list may be shorter, so each lambda
    // tests Index against the list's present size before it reads a path. No caption is given,
    // because the text is known only while the program runs and comes from shownCaption.
    return {.name = name,
            .parent = "Recent1",
            .helpContext = 55,
            .run =
                [](MainForm& f) {
                  // A copy: opening puts the file first in the list.
                  if (Index >= f.recent_.paths().size()) return;
                  const std::string path = f.recent_.paths()[Index];
                  // The kind is looked up by Index before the file is opened, while Index still
                  // means the same place as path. It decides the way back in: a file that was
                  // imported is imported again, and any other is opened as a document.
                  if (f.recent_.entry(Index) == RecentFiles::Entry::Imported)
                    f.importExport_.importFile(path);
                  else
                    f.documents_.openFile(path);
                },
            .enabled =
                [](const MainForm& f) {
                  // The overload that takes an error code reports trouble with the path through it
                  // where the other would throw, and an exception has no place in a question about
                  // a menu's state. The code itself is not looked at.
                  std::error_code error;
                  // The order of the two tests counts: && stops at a place beyond the list, so
                  // paths()[Index] is not read there. The disk is asked anew at each call, so a
                  // file deleted in the meantime turns its item off without leaving the list.
                  return Index < f.recent_.paths().size() &&
                         std::filesystem::exists(f.recent_.paths()[Index], error);
                },
            .shownCaption =
                [](const MainForm& f) {
                  // The place is shown from 1 and its digit is the access key: Index 0 with
                  // /a/b.wav gives "&1 /a/b.wav", and the last row, Index 7, gives "&8 ". One
                  // digit is enough as long as there are fewer than ten rows. Beyond the list the
                  // text is empty, and visible hides the row by the same test.
                  return Index < f.recent_.paths().size()
                             ? "&" + std::to_string(Index + 1) + " " + f.recent_.paths()[Index]
                             : std::string();
                },
            .visible = [](const MainForm& f) { return Index < f.recent_.paths().size(); }};
  }
};

// constinit makes the compiler refuse a row that can't be built at compile time, so the table is
// complete before any code runs and no other file's start-up can find it half made. In a row the
// designators must follow the order of MenuItem's members, and what is left out takes its default.
// A parent's row stands above the rows that name it, and the name must match to the letter, since
// a misspelt parent still compiles.
constinit const MenuItem MenuCommands::items[] = {
    {.name = "File1", .parent = "MainMenu1", .caption = MARIVEL_TEXT("ﾌｧｲﾙ(&F)")},
    {.name = "New1",
     .parent = "File1",
     .caption = MARIVEL_TEXT("新規作成(&N)"),
     .shortcut = "Ctrl+N",
     .helpContext = 19,
     .run = [](MainForm& f) { f.documents_.newDocument(); }},
    {.name = "Open1",
     .parent = "File1",
     .caption = MARIVEL_TEXT("開く(&O)"),
     .shortcut = "Ctrl+O",
     .helpContext = 20,
     .run = [](MainForm& f) { f.documents_.open(); }},
    {.name = "K1",
     .parent = "File1",
     .caption = MARIVEL_TEXT("上書き保存(&S)"),
     .shortcut = "Ctrl+S",
     .helpContext = 21,
     .run = [](MainForm& f) { f.documents_.save(); }},
    {.name = "SaveAs1",
     .parent = "File1",
     .caption = MARIVEL_TEXT("名前を付けて保存(&A)"),
     .shortcut = "Ctrl+Shift+S",
     .helpContext = 22,
     .run = [](MainForm& f) { f.documents_.saveAs(); }},
    {.name = "Recent1",
     .parent = "File1",
     .caption = MARIVEL_TEXT("最近使ったファイル(&R)"),
     .helpContext = 55,
     .enabled = [](const MainForm& f) { return !f.recent_.paths().empty(); }},
    recentFile<0>("RecentFile1"),
    recentFile<1>("RecentFile2"),
    recentFile<2>("RecentFile3"),
    recentFile<3>("RecentFile4"),
    recentFile<4>("RecentFile5"),
    recentFile<5>("RecentFile6"),
    recentFile<6>("RecentFile7"),
    recentFile<7>("RecentFile8"),
    {.name = "N3", .parent = "File1", .caption = "-"},
    {.name = "Import1",
     .parent = "File1",
     .caption = MARIVEL_TEXT("取り込み(&I)…"),
     .shortcut = "Ctrl+I",
     .helpContext = 39,
     .run = [](MainForm& f) { f.importExport_.importChosenFile(); }},
    {.name = "Export1",
     .parent = "File1",
     .caption = MARIVEL_TEXT("書き出し(&E)…"),
     .shortcut = "Ctrl+E",
     .helpContext = 40,
     .run = [](MainForm& f) { f.importExport_.exportChosenFile(); }},
    {.name = "N1", .parent = "File1", .caption = "-"},
    {.name = "Exit1",
     .parent = "File1",
     .caption = MARIVEL_TEXT("終了(&X)"),
     .shortcut = "Ctrl+Q",
     .helpContext = 24,
     .run = [](MainForm& f) { f.documents_.exit(); }},
    {.name = "Edit1", .parent = "MainMenu1", .caption = MARIVEL_TEXT("編集(&E)")},
    {.name = "Undo1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("元に戻す(&U)"),
     .shortcut = "Ctrl+Z",
     .helpContext = 37,
     .run = [](MainForm& f) { f.undo(); },
     .enabled = [](const MainForm& f) { return f.preview_.history().canUndo(); },
     .shownCaption =
         [](const MainForm& f) {
           // The pattern repeats the (&U) of the plain caption, so the access key stays the same
           // whether or not a name is shown. The name is read from the history at each call and so
           // follows every edit and undo.
           return historyCaption(f.preview_.history().undoName(), MARIVEL_TEXT("%1を元に戻す(&U)"));
         }},
    {.name = "Redo1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("やり直し(&R)"),
     .shortcut = "Ctrl+Y; Ctrl+Shift+Z",
     .helpContext = 38,
     .run = [](MainForm& f) { f.redo(); },
     .enabled = [](const MainForm& f) { return f.preview_.history().canRedo(); },
     .shownCaption =
         [](const MainForm& f) {
           // The counterpart for the step that would be done again: the name "無音化の適用" gives
           // "無音化の適用をやり直す(&R)", with the R of the plain caption kept.
           return historyCaption(f.preview_.history().redoName(), MARIVEL_TEXT("%1をやり直す(&R)"));
         }},
    // The edits of the selection, each one step of the history.
    {.name = "N6", .parent = "Edit1", .caption = "-"},
    {.name = "Cut1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("切り取り(&T)"),
     .shortcut = "Ctrl+X",
     .helpContext = 56,
     .run = [](MainForm& f) { f.cutSelection(); }},
    {.name = "Copy1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("コピー(&C)"),
     .shortcut = "Ctrl+C",
     .helpContext = 56,
     .run = [](MainForm& f) { f.copySelection(); }},
    {.name = "Paste1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("貼り付け(&V)"),
     .shortcut = "Ctrl+V",
     .helpContext = 56,
     .run = [](MainForm& f) { f.paste(); }},
    {.name = "Delete1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("選択範囲を削除(&D)"),
     .shortcut = "Del",
     .helpContext = 56,
     .run = [](MainForm& f) { f.applyRangeEdit(MARIVEL_TEXT("削除の適用"), deleteEdit); }},
    {.name = "SelectAll1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("すべて選択(&A)"),
     .shortcut = "Ctrl+A",
     .helpContext = 56,
     .run =
         [](MainForm& f) {
           // Selecting all is two marker moves and no edit of the sound, unlike the rows around it
           // that go through applyRangeEdit. Both are needed: either one alone would leave the
           // other end of the selection where it was.
           f.markers_.leftMarkerToStart();
           f.markers_.rightMarkerToEnd();
         }},
    {.name = "Trim1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("選択範囲以外を削除(&K)"),
     .helpContext = 56,
     .run = [](MainForm& f) { f.applyRangeEdit(MARIVEL_TEXT("範囲外削除の適用"), trimEdit); }},
    {.name = "Silence1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("無音化(&S)"),
     .helpContext = 56,
     .run = [](MainForm& f) { f.applyRangeEdit(MARIVEL_TEXT("無音化の適用"), silenceEdit); }},
    {.name = "Reverse1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("反転(&B)"),
     .helpContext = 56,
     .run = [](MainForm& f) { f.applyRangeEdit(MARIVEL_TEXT("反転の適用"), reverseEdit); }},
    {.name = "Invert1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("上下反転(&I)"),
     .helpContext = 56,
     .run = [](MainForm& f) { f.applyRangeEdit(MARIVEL_TEXT("上下反転の適用"), invertEdit); }},
    {.name = "FadeIn1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("フェードイン(&F)"),
     .helpContext = 56,
     .run = [](MainForm& f) { f.applyRangeEdit(MARIVEL_TEXT("フェードインの適用"), fadeInEdit); }},
    {.name = "FadeOut1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("フェードアウト(&O)"),
     .helpContext = 56,
     .run =
         [](MainForm& f) { f.applyRangeEdit(MARIVEL_TEXT("フェードアウトの適用"), fadeOutEdit); }},
    {.name = "DcOffset1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("直流成分の除去(&G)"),
     .helpContext = 56,
     .run =
         [](MainForm& f) { f.applyRangeEdit(MARIVEL_TEXT("直流成分除去の適用"), dcOffsetEdit); }},
    {.name = "InsertSilence1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("無音の挿入(&N)"),
     .helpContext = 56},
    insertSilence<10>("InsertSilence10ms1", "10 ms"),
    insertSilence<50>("InsertSilence50ms1", "50 ms"),
    insertSilence<100>("InsertSilence100ms1", "100 ms"),
    insertSilence<500>("InsertSilence500ms1", "500 ms"),
    insertSilence<1000>("InsertSilence1000ms1", "1000 ms"),
    {.name = "N5", .parent = "Edit1", .caption = "-"},
    {.name = "PlayOnChange1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("変更したら試聴(&P)"),
     .helpContext = 52,
     .run = [](MainForm& f) { f.playOnChange_.toggle(); },
     .checked = [](const MainForm& f) { return f.playOnChange_.enabled(); }},
    {.name = "N7", .parent = "Edit1", .caption = "-"},
    {.name = "Normalize1",
     .parent = "Edit1",
     .caption = MARIVEL_TEXT("正規化(&N)"),
     .helpContext = 71,
     .run = [](MainForm& f) { f.normalize(); }},
    {.name = "View1", .parent = "MainMenu1", .caption = MARIVEL_TEXT("表示(&V)")},
    {.name = "StatusBar1",
     .parent = "View1",
     .caption = MARIVEL_TEXT("ステータスバー(&S)"),
     .helpContext = 51,
     .run = [](MainForm& f) { f.toggleStatusBar(); },
     .checked = [](const MainForm& f) { return f.statusBarShown_; }},
    {.name = "DetailView1",
     .parent = "View1",
     .caption = MARIVEL_TEXT("詳細表示(&D)"),
     .shortcut = "Ctrl+D",
     .helpContext = 57,
     .run = [](MainForm& f) { f.detail_.toggleShown(); },
     .checked = [](const MainForm& f) { return f.detail_.shown(); }},
    {.name = "Language1", .parent = "View1", .caption = "言語 / Language"},
    {.name = "Japanese1",
     .parent = "Language1",
     .caption = "日本語",
     .run = [](MainForm& f) { f.chooseLanguage(Language::Japanese); },
     .checked = [](const MainForm& f) { return f.chosenLanguage_ == Language::Japanese; }},
    {.name = "English1",
     .parent = "Language1",
     .caption = "English",
     .run = [](MainForm& f) { f.chooseLanguage(Language::English); },
     .checked = [](const MainForm& f) { return f.chosenLanguage_ == Language::English; }},
    {.name = "Curve1", .parent = "MainMenu1", .caption = MARIVEL_TEXT("曲線(&C)")},
    shape<CurveShape::SawUp>("SawUp1", MARIVEL_TEXT("のこぎり波・上り(&U)")),
    shape<CurveShape::SawDown>("SawDown1", MARIVEL_TEXT("のこぎり波・下り(&D)")),
    shape<CurveShape::Triangle>("Triangle1", MARIVEL_TEXT("三角波(&T)")),
    shape<CurveShape::Square>("Square1", MARIVEL_TEXT("矩形波(&Q)")),
    shape<CurveShape::Attack>("Attack1", MARIVEL_TEXT("立ち上がり(&A)")),
    shape<CurveShape::Decay>("Decay1", MARIVEL_TEXT("減衰(&E)")),
    {.name = "Random1",
     .parent = "Curve1",
     .caption = MARIVEL_TEXT("ランダム(&R)"),
     .helpContext = 53,
     .run = [](MainForm& f) { f.curve_.fillRandom(); },
     .group = Curve},
    {.name = "N6", .parent = "Curve1", .caption = "-"},
    {.name = "Once1",
     .parent = "Curve1",
     .caption = MARIVEL_TEXT("選択範囲に一回(&O)"),
     .helpContext = 70,
     .run = [](MainForm& f) { f.curve_.setOnce(!f.curve_.once()); },
     .checked = [](const MainForm& f) { return f.curve_.once(); },
     .group = Curve},
    {.name = "N4", .parent = "Curve1", .caption = "-"},
    {.name = "SaveCurve1",
     .parent = "Curve1",
     .caption = MARIVEL_TEXT("曲線を保存(&S)…"),
     .helpContext = 54,
     .run = [](MainForm& f) { f.curve_.saveCurve(); }},
    {.name = "LoadCurve1",
     .parent = "Curve1",
     .caption = MARIVEL_TEXT("曲線を読み込む(&L)…"),
     .helpContext = 54,
     .run = [](MainForm& f) { f.curve_.loadCurve(); },
     .group = Curve},
    {.name = "Play1", .parent = "MainMenu1", .caption = MARIVEL_TEXT("再生(&P)")},
    {.name = "PlaySound1",
     .parent = "Play1",
     .caption = MARIVEL_TEXT("再生(&P)"),
     .shortcut = "Ctrl+P",
     .helpContext = 6,
     .run = [](MainForm& f) { f.playCurrent(); }},
    {.name = "Stop1",
     .parent = "Play1",
     .caption = MARIVEL_TEXT("停止(&S)"),
     .shortcut = "Esc",
     .helpContext = 50,
     .run = [](MainForm& f) { f.stopPlayback(); }},
    {.name = "Generate1", .parent = "MainMenu1", .caption = MARIVEL_TEXT("生成(&G)")},
    generate<SoundCategory::Coin>("GenerateCoin1", MARIVEL_TEXT("コイン(&C)")),
    generate<SoundCategory::Laser>("GenerateLaser1", MARIVEL_TEXT("レーザー(&L)")),
    generate<SoundCategory::Explosion>("GenerateExplosion1", MARIVEL_TEXT("爆発(&E)")),
    generate<SoundCategory::PowerUp>("GeneratePowerUp1", MARIVEL_TEXT("パワーアップ(&P)")),
    generate<SoundCategory::Hit>("GenerateHit1", MARIVEL_TEXT("ヒット(&H)")),
    generate<SoundCategory::Jump>("GenerateJump1", MARIVEL_TEXT("ジャンプ(&J)")),
    generate<SoundCategory::Blip>("GenerateBlip1", MARIVEL_TEXT("ブリップ(&B)")),
    generate<SoundCategory::Random>("GenerateRandom1", MARIVEL_TEXT("ランダム(&R)")),
    {.name = "N8", .parent = "Generate1", .caption = "-"},
    generateItem("Mutate1", MARIVEL_TEXT("変化(&M)"), "Ctrl+M", 73,
                 [](MainForm& f) { f.mutate(); }),
    generateItem("GenerateAgain1", MARIVEL_TEXT("もう一度(&A)"), "Ctrl+G", 72,
                 [](MainForm& f) { f.generateAgain(); }),
    generateItem("SaveSteps1", MARIVEL_TEXT("手順を保存(&S)…"), "", 74,
                 [](MainForm& f) { f.saveGenerationSteps(); }),
    {.name = "PlayOnGenerate1",
     .parent = "Generate1",
     .caption = MARIVEL_TEXT("生成したら再生(&Y)"),
     .helpContext = 72,
     .run = [](MainForm& f) { f.togglePlayOnGenerate(); },
     .checked = [](const MainForm& f) { return f.playOnGenerate_; }},
    {.name = "Help1", .parent = "MainMenu1", .caption = MARIVEL_TEXT("ﾍﾙﾌﾟ(&H)")},
    {.name = "Contents1",
     .parent = "Help1",
     .caption = MARIVEL_TEXT("目次"),
     .shortcut = "F1",
     .run = [](MainForm& f) { f.help_.showHelpContents(); }},
    {.name = "N2", .parent = "Help1", .caption = "-"},
    {.name = "About1",
     .parent = "Help1",
     .caption = MARIVEL_TEXT("ﾊﾞｰｼﾞｮﾝ情報(&A)"),
     .run = [](MainForm& f) { f.help_.showAbout(); }},
};

// The rest of the program reads the rows through this span. It has to come after the definition
// above, where the array first has a known size; the span takes its length from there, so adding a
// row needs no count to be changed. It owns nothing, and the array lives as long as the program.
constinit const std::span<const MenuItem> MainMenuItems{MenuCommands::items};

// No row says that it is a submenu; it is one because others point at it. "Recent1" is true even
// while the list of recent files is empty, since its rows are in the table whether visible or not,
// and "New1" is false. "MainMenu1" is true as well, though it has no row.
bool isSubmenu(std::string_view name) {
  return std::any_of(MainMenuItems.begin(), MainMenuItems.end(),
                     [name](const MenuItem& item) { return item.parent == name; });
}

// The pointer leads into the static table, so it stays good for the whole run and must not be
// freed. A name that is only used as a parent, such as "MainMenu1", gives nullptr, so callers have
// to test the result.
const MenuItem* menuItemNamed(std::string_view name) {
  // Goes through the rows from the top and stops at the first whose name is equal, letter case
  // included.
  const auto item = std::find_if(MainMenuItems.begin(), MainMenuItems.end(),
                                 [name](const MenuItem& m) { return m.name == name; });
  // The end of the span is no row and must not be dereferenced, hence the test first; &* then
  // turns the iterator into a plain pointer.
  return item != MainMenuItems.end() ? &*item : nullptr;
}

}  // namespace marivel
