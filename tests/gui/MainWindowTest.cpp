// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTextBrowser>
#include <QToolButton>
#include <QWhatsThis>
#include <filesystem>

#include "app/Menu.h"
#include "gui/HelpViewer.h"
#include "gui/Pictures.h"
#include "gui/Widgets.h"
#include "gui/WindowFixture.h"
#include "support/CommaLocale.h"

namespace marivel::testing {
namespace {

using MainWindowTest = WindowFixture;

// The keys of a menu item as the menu table gives them.
QList<QKeySequence> keysOf(const MenuItem& item) {
  // An item without keys gives an empty list, the same as QAction::shortcuts() gives for an action
  // that has none, so the menu test can compare both kinds of item alike.
  if (item.shortcut.empty()) return {};
  // One item may have several keys: listFromString splits the text at "; " and keeps the order.
  // The length goes along with the pointer, so the table's text needs no terminating zero.
  return QKeySequence::listFromString(
      QString::fromUtf8(item.shortcut.data(), int(item.shortcut.size())));
}

TEST_F(MainWindowTest, EveryControlStandsWhereTheLayoutPutsIt) {
  EXPECT_EQ(window->clientArea()->size(), QSize(464, 321));
  // Qt has no flag for a fixed size; a window cannot be resized when its smallest and largest
  // sizes are equal.
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  for (const Control& c : window->form().controls().all()) {
    QWidget* w = window->control(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->objectName().toStdString(), c.name);
    const QWidget* parent = w->parentWidget();
    // In the control table "Form1" stands for the client area, and any other parent is itself a
    // control found by name. The parent has to be right for the next check to mean anything,
    // because pos() counts from the parent's corner.
    EXPECT_EQ(c.parent == "Form1" ? window->clientArea() : window->control(c.parent), parent)
        << c.name;
    EXPECT_EQ(w->pos(), QPoint(c.left, c.top)) << c.name;
    // Labels size themselves to their text; everything else keeps its designed size.
    if (c.kind != ControlKind::Label) {
      EXPECT_EQ(w->size(), QSize(c.width, c.height)) << c.name;
    }
  }
}

// Whether w is the widget that a control of kind is made as.
bool madeAs(ControlKind kind, const QWidget* w) {
  // The switch has no default, so a compiler that checks switches over enums can point out a kind
  // without a case. A value that matches no case ends in the false below.
  switch (kind) {
    case ControlKind::SpeedButton:
      return dynamic_cast<const QToolButton*>(w) != nullptr;
    case ControlKind::Panel:
      // The second test keeps a ClickPanel from passing as a plain panel, so the two panel kinds
      // cannot be mistaken for each other.
      return dynamic_cast<const QFrame*>(w) != nullptr &&
             dynamic_cast<const ClickPanel*>(w) == nullptr;
    case ControlKind::ClickablePanel:
      return dynamic_cast<const ClickPanel*>(w) != nullptr;
    case ControlKind::Label:
      return dynamic_cast<const QLabel*>(w) != nullptr;
    case ControlKind::Button:
      return dynamic_cast<const QPushButton*>(w) != nullptr;
    case ControlKind::Overview:
    case ControlKind::EditWindow:
      return dynamic_cast<const ImageView*>(w) != nullptr;
    case ControlKind::Bevel:
      return dynamic_cast<const BevelLine*>(w) != nullptr;
    case ControlKind::GroupBox:
      return dynamic_cast<const GroupBox*>(w) != nullptr;
    case ControlKind::RadioButton:
      return dynamic_cast<const QRadioButton*>(w) != nullptr;
    case ControlKind::CheckBox:
      return dynamic_cast<const QCheckBox*>(w) != nullptr;
    case ControlKind::ScrollBar:
      return dynamic_cast<const ScrollBar*>(w) != nullptr;
    case ControlKind::UpDown:
      return dynamic_cast<const UpDown*>(w) != nullptr;
    case ControlKind::SpinEdit:
      return dynamic_cast<const PointCountEdit*>(w) != nullptr;
  }
  return false;
}

// Draws the picture expected for a glyph at the size its button should use. Images of different
// sizes are never equal, so the comparison in the test below also fails when a button's icon size
// is not 16x16, 8x8 or 11x7 as given here.
QImage glyphPicture(ButtonGlyph glyph) {
  switch (glyph) {
    case ButtonGlyph::OverlayArrow:
      return overlayArrowIcon().pixmap(16, 16).toImage();
    case ButtonGlyph::TriangleLeft:
    case ButtonGlyph::TriangleRight:
      return triangleIcon(glyph == ButtonGlyph::TriangleRight).pixmap(8, 8).toImage();
    case ButtonGlyph::FitPeriod:
      return fitPeriodIcon().pixmap(11, 7).toImage();
    case ButtonGlyph::None:
      break;
  }
  // A null image stands for no glyph. The pixmap of an empty icon converts to a null image too,
  // and two null images are equal, so buttons without a picture need no case of their own.
  return {};
}

// The control table says what each widget is: its kind, and for speed buttons and panels
// their picture, whether they stay down and their edge.
TEST_F(MainWindowTest, EachWidgetIsWhatItsControlDescribes) {
  for (const Control& c : window->form().controls().all()) {
    const QWidget* w = window->control(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_TRUE(madeAs(c.kind, w)) << c.name;
    // Tool buttons and push buttons are told apart by their widget class, but panels further down
    // by their kind, since QLabel and other widgets are QFrames as well and would be taken for
    // panels by a cast.
    if (const auto* button = dynamic_cast<const QToolButton*>(w)) {
      EXPECT_EQ(button->isCheckable(), c.toggles) << c.name;
      const QSize size = button->iconSize();
      EXPECT_EQ(button->icon().pixmap(size).toImage(), glyphPicture(c.glyph)) << c.name;
    } else if (const auto* push = dynamic_cast<const QPushButton*>(w)) {
      EXPECT_EQ(push->icon().pixmap(push->iconSize()).toImage(), glyphPicture(c.glyph)) << c.name;
    } else if (c.kind == ControlKind::Panel) {
      const auto* panel = dynamic_cast<const QFrame*>(w);
      // A raised panel has an edge one pixel wide; any other is plain with width 0, which draws no
      // edge at all.
      EXPECT_EQ(panel->frameShadow(), c.raised ? QFrame::Raised : QFrame::Plain) << c.name;
      EXPECT_EQ(panel->lineWidth(), c.raised ? 1 : 0) << c.name;
    }
  }
}

TEST_F(MainWindowTest, UsesTheDesignedJapaneseFontAt12Pixels) {
  // QFontInfo describes the font that was really found, while QFont only repeats what was asked
  // for. A machine that has neither font therefore fails here instead of passing with a
  // substitute.
  const QFontInfo info(window->font());
  EXPECT_TRUE(info.family() == "Ume P Gothic" || info.family() == "MS PGothic")
      << info.family().toStdString();
  EXPECT_EQ(info.pixelSize(), 12);
  EXPECT_EQ(QFontInfo(widget("Button7")->font()).family(), info.family());
}

TEST_F(MainWindowTest, MenuHasItsCaptionsAndShortcuts) {
  for (const MenuItem& item : MainMenuItems) {
    // An item is a submenu when some other item names it as its parent; the table has no mark of
    // its own for that.
    const bool submenu =
        std::any_of(MainMenuItems.begin(), MainMenuItems.end(),
                    [&](const MenuItem& other) { return other.parent == item.name; });
    // Only items that can be chosen are checked: the top-level menus, the submenus and the
    // separators (caption "-") are passed over.
    if (item.parent == "MainMenu1" || submenu || item.caption == "-") continue;
    QAction* action = window->menuAction(std::string(item.name));
    ASSERT_NE(action, nullptr) << item.name;
    EXPECT_EQ(action->text(), QString::fromUtf8(item.caption.data(), int(item.caption.size())));
    EXPECT_EQ(action->shortcuts(), keysOf(item)) << item.name;
  }
  // This key is written out here rather than read from the table, so a change of F1 in the table
  // itself is noticed too.
  EXPECT_EQ(window->menuAction("Contents1")->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MainWindowTest, LengthScrollBarAndApplyButtonDriveTheLogic) {
  // The scroll bar counts tenths of a second, so 25 means 2.5 seconds. Setting the value on the
  // widget, not on the form, also tests that the window passes the change on to the logic.
  widget<QScrollBar>("SBlong")->setValue(25);
  EXPECT_EQ(widget<QLabel>("Label9")->text(), QString::fromUtf8("2.5秒"));
  QTest::mouseClick(widget("Button7"), Qt::LeftButton);
  const SoundSlot& sound = window->form().document().current();
  EXPECT_EQ(sound.sampleCount(), 27562);  // truncate(11025 * 2.5)
  EXPECT_FALSE(window->form().document().saved());
}

TEST_F(MainWindowTest, NumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
  // The reason for a missing locale is shown as the skip message, so a machine without one does
  // not count as a failure.
  if (!CommaLocale::failure().empty()) GTEST_SKIP() << CommaLocale::failure();
  // As QApplication takes the locale from the environment of a German desktop.
  const InCommaLocale comma;
  widget<QScrollBar>("SBlong")->setValue(25);
  QTest::mouseClick(widget("Button7"), Qt::LeftButton);
  // The captions have one, two and five decimals. Formatting that followed the locale would give
  // "2,5秒" for the first.
  const std::pair<const char*, const char*> shown[] = {
      {"Label9", "2.5秒"}, {"Label12", "2.50秒"}, {"Label14", "0.00100秒"}};
  for (const auto& [name, caption] : shown)
    EXPECT_EQ(widget<QLabel>(name)->text().toStdString(), caption) << name;
}

TEST_F(MainWindowTest, HintsAreShownAsToolTips) {
  EXPECT_EQ(widget("Button9")->toolTip(), QString::fromUtf8("この長さを試す"));
  EXPECT_EQ(widget("Button3")->toolTip(), QString::fromUtf8("現在のデータを再生"));
  EXPECT_TRUE(widget("Button8")->toolTip().isEmpty()) << "hints are off for the sine button";
}

TEST_F(MainWindowTest, TabMovesThroughTheContainersInTheirOrder) {
  // GroupBox1, GroupBox3, Panel1, Panel2 (the overview), GroupBox2, ScrollBar1, and the
  // overlay switch last.
  QWidget* first = widget("Button4");
  // The focus chain is a ring, so following it from Button4 comes back to Button4. Widgets that
  // take no focus or have no entry in the control table, such as the inner parts of a control, are
  // stepped over. The limit of 100 ends the walk if the ring does not lead back to the start.
  QWidget* w = first;
  std::vector<std::string> order;
  do {
    order.push_back(w->objectName().toStdString());
    w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus ||
           window->form().controls().find(w->objectName().toStdString()) == nullptr)
      w = w->nextInFocusChain();
  } while (w != first && order.size() < 100);
  // Gives a control's place in the walk, or order.size() for a name that was not met. The last
  // check below, for order.size() - 1, thus also shows that SpeedButton1 was met.
  const auto at = [&](const char* name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  EXPECT_LT(at("Button4"), at("Button5"));
  EXPECT_LT(at("SpinEdit1"), at("s1"));
  EXPECT_LT(at("Button2"), at("Button3"));
  // A difference of exactly 1 means that no other control stands between the two, which is
  // stricter than the order alone.
  EXPECT_EQ(at("Image1"), at("Button3") + 1);
  EXPECT_EQ(at("Button7"), at("Image1") + 1);
  EXPECT_LT(at("Button9"), at("ScrollBar1"));
  EXPECT_EQ(at("SpeedButton1"), at("ScrollBar1") + 1);
  EXPECT_EQ(std::size_t(at("SpeedButton1")), order.size() - 1);
}

}  // namespace
}  // namespace marivel::testing

namespace marivel::testing {
namespace {

using ShortcutTest = WindowFixture;

// Notes the menu items that a key reaches, and keeps their commands from running.
class ShortcutCatcher final : public QObject {
 public:
  // The names in the order they were reached, parted by spaces. The test empties it before each
  // key, so it tells about that key only.
  std::string reached;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return false;
    if (!reached.empty()) reached += " ";
    reached += target->objectName().toStdString();
    // When several items share a key, Qt can send the event to one of them with this flag set. The
    // name alone would then look right, so the mark makes the comparison fail.
    if (static_cast<QShortcutEvent*>(event)->isAmbiguous()) reached += " (ambiguous)";
    // Consuming the event here stops the action from being triggered; all other events pass
    // through above.
    return true;
  }
};

TEST_F(ShortcutTest, EveryKeyOfTheMenuTableReachesItsItemAlone) {
  ShortcutCatcher catcher;
  std::vector<QAction*> withKeys;
  // The filter goes on every action with a key before the first key is pressed, so a key that
  // reaches the wrong item is seen under that item's name.
  for (const MenuItem& item : MainMenuItems) {
    if (item.shortcut.empty()) continue;
    QAction* action = window->menuAction(std::string(item.name));
    ASSERT_NE(action, nullptr) << item.name;
    action->installEventFilter(&catcher);
    withKeys.push_back(action);
  }
  for (const MenuItem& item : MainMenuItems) {
    if (item.shortcut.empty()) continue;
    const QList<QKeySequence> keys = keysOf(item);
    // Without this, a shortcut text that yields no keys would skip the loop below and pass
    // untested.
    ASSERT_FALSE(keys.isEmpty()) << item.name;
    for (const QKeySequence& key : keys) {
      // An item that is unavailable now (Undo without an Apply) takes no key.
      for (QAction* action : withKeys) action->setEnabled(true);
      catcher.reached.clear();
      QTest::keySequence(window.get(), key);
      // The whole text must match: a key that reaches nothing leaves it empty, and one that
      // reaches two items gives two names.
      EXPECT_EQ(catcher.reached, item.name) << key.toString().toStdString();
    }
  }
}

TEST_F(ShortcutTest, UndoAndRedoKeysReachTheEditMenu) {
  MainForm& form = window->form();
  // The form is driven directly, past the window's widgets, so sync() is called before the state
  // of the menu is read.
  form.scroll("SBlong", 20);
  form.click("Button7");
  window->sync();
  ASSERT_TRUE(window->menuAction("Undo1")->isEnabled());
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  // The new sound lasts 1 second, 11025 samples; the applied length of 20 tenths makes it 22050.
  // Each undo or redo below is recognised by which of the two counts is current.
  EXPECT_EQ(form.document().current().sampleCount(), 11025);
  EXPECT_FALSE(window->menuAction("Undo1")->isEnabled());
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form.document().current().sampleCount(), 22050);
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form.document().current().sampleCount(), 22050);
}

// Ctrl+S on a new sound asks for a name where the user keeps sounds, and the next new sound
// saved under the same name replaces the first only when the user says so.
TEST_F(ShortcutTest, SaveKeyOnANewSoundAsksForANameInTheMusicFolder) {
  // The slash at the end matters: file names are appended to this directly, and the dialog's
  // folder, which comes without one, gets it added before the comparison.
  const std::string music = dir.file("Music/");
  std::filesystem::create_directory(music);
  setMusicFolder(music);
  MainForm& form = window->form();
  const auto save = [this] { QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier); };
  form.scroll("SBlong", 5);
  form.click("Button7");
  QString folder, proposed;
  answeringDialogs(save, {[&](QWidget* modal) {
                     auto* dialog = qobject_cast<QFileDialog*>(modal);
                     if (dialog == nullptr) return false;
                     folder = dialog->directory().absolutePath();
                     // "fileNameEdit" is the name Qt gives the input field of its own file dialog;
                     // a native dialog has no such child. Folder and name are read before the
                     // choice below, which replaces them.
                     proposed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                     return choosing(modal, music + "laser.wav");
                   }});
  EXPECT_EQ(folder.toStdString() + "/", music);
  EXPECT_EQ(proposed, QStringLiteral("NewFile.wav"));
  const std::vector<std::uint8_t> first = readFile(music + "laser.wav");
  // An empty result would make the later comparison with the same file meaningless.
  ASSERT_FALSE(first.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("NewFile.wav")));
  EXPECT_EQ(window->windowTitle().toStdString(), "Marivel " + music + "laser.wav");

  window->menuAction("New1")->trigger();
  EXPECT_EQ(window->windowTitle().toStdString(), dir.file("NewFile.wav"));
  // A different length from the first sound's, 9 tenths against 5, so that replacing the file
  // would change its bytes.
  form.scroll("SBlong", 9);
  form.click("Button7");
  // The keys reach the window again once the dialog has given it back the focus.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  bool asked = false;
  answeringDialogs(save, {[&](QWidget* modal) {
                     // After the answer No the file dialog stays open and may be offered here
                     // again; asked keeps the same name from being chosen a second time.
                     if (asked || qobject_cast<QFileDialog*>(modal) == nullptr) return false;
                     // The question comes from inside the dialog's accept.
                     onNext<QMessageBox>([&](QMessageBox* question) {
                       asked = true;
                       question->button(QMessageBox::No)->click();
                     });
                     // The answer to the question has to be set up before this call, which does
                     // not return until the question is closed.
                     return choosing(modal, music + "laser.wav");
                   }});
  EXPECT_TRUE(asked) << "the dialog asks before it replaces";
  EXPECT_EQ(readFile(music + "laser.wav"), first);
  EXPECT_FALSE(form.document().saved());
}

TEST_F(MainWindowTest, TheQuitWarningsDefaultIsNoSoThatAStrayReturnKeepsTheWork) {
  MainForm& form = window->form();
  form.scroll("SBlong", 5);
  form.click("Button7");
  QString defaultButton;
  // This is set up before close(), which shows the box and waits for its answer. If no box came,
  // defaultButton would stay empty and the comparison below would fail.
  onNext<QMessageBox>([&](QMessageBox* box) {
    if (box->defaultButton() != nullptr) defaultButton = box->defaultButton()->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  window->close();
  EXPECT_EQ(defaultButton, QString::fromUtf8("いいえ(&N)"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(form.document().saved());
  EXPECT_EQ(form.document().current().sampleCount(), 5512);
}

}  // namespace
}  // namespace marivel::testing

namespace marivel::testing {
namespace {

// Runs the window with the help file from the source tree. The variable is set before the fixture
// makes its window and removed afterwards, so other tests do not see it. The viewer is one object
// shared by the whole process, so it is hidden before and after each test; a visible viewer then
// means that the test's own key opened it.
class HelpKeysTest : public WindowFixture {
 protected:
  void SetUp() override {
    const char* source = std::getenv("MARIVEL_SOURCE_DIR");
    // Stops here when the variable is missing, because a std::string cannot be made from a null
    // pointer.
    ASSERT_NE(source, nullptr);
    ::setenv("MARIVEL_HELP_FILE", (std::string(source) + "/help/marivel.html").c_str(), 1);
    WindowFixture::SetUp();
    HelpViewer::instance().hide();
  }
  void TearDown() override {
    HelpViewer::instance().hide();
    ::unsetenv("MARIVEL_HELP_FILE");
    WindowFixture::TearDown();
  }
  // The anchor the viewer shows, or empty while it is hidden.
  static QString shownAnchor() {
    HelpViewer& viewer = HelpViewer::instance();
    // A hidden viewer gives "-", which differs from the empty fragment of a page shown from its
    // top.
    return viewer.isVisible() ? viewer.browser()->source().fragment() : QStringLiteral("-");
  }
};

TEST_F(HelpKeysTest, F1ShowsTheContentsAndShiftF1OnAControlItsTopic) {
  // With the focus on a control that has a topic of its own, plain F1 must still show the
  // contents.
  widget("SBlong")->setFocus();
  QTest::keyClick(window.get(), Qt::Key_F1);
  EXPECT_TRUE(HelpViewer::instance().isVisible());
  EXPECT_TRUE(shownAnchor().isEmpty()) << shownAnchor().toStdString();
  // Hidden again, so that the anchor checked below can only come from the click that follows.
  HelpViewer::instance().hide();
  QTest::keyClick(window.get(), Qt::Key_F1, Qt::ShiftModifier);
  // Outside this mode the click below would be an ordinary one and could move the scroll bar, so
  // the test does not go on without it.
  ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
  QTest::mouseClick(widget("SBlong"), Qt::LeftButton, {}, QPoint(40, 7));
  EXPECT_EQ(shownAnchor(), QStringLiteral("topic-4"));
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode()) << "one click, one answer";
  EXPECT_EQ(window->form().controls()["SBlong"].position, 10)
      << "the click asked for help, nothing else";
}

TEST_F(HelpKeysTest, F1OnAHighlightedMenuItemShowsItsTopic) {
  auto* file = window->findChild<QMenu*>(QStringLiteral("File1"));
  ASSERT_NE(file, nullptr);
  // popup() returns at once, unlike exec(), which would wait until the menu is closed and leave no
  // chance to press a key.
  file->popup(window->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  // Highlights the item without the mouse, as the arrow keys would, and does not trigger it.
  file->setActiveAction(window->menuAction("K1"));
  QTest::keyClick(file, Qt::Key_F1);
  EXPECT_EQ(shownAnchor(), QStringLiteral("topic-21"));
  EXPECT_FALSE(file->isVisible());
}

}  // namespace
}  // namespace marivel::testing
