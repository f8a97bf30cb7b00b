// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <chrono>
#include <filesystem>

#include "gui/QtPlatform.h"
#include "gui/StatusPanel.h"
#include "gui/Widgets.h"
#include "gui/WindowFixture.h"
#include "support/Servers.h"
#include "wavefile/WaveWriter.h"

namespace marivel::testing {
namespace {

// Exercises the main window's status bar, generate menu, playback cursor, play-on-change, curve
// files and recent files. The tests act through menu actions and widgets, or straight on the form,
// and compare what the window shows with the form's state; several call window->sync() before
// reading the widgets. Tests that need real playback first check for a sound server. The settings
// live in an INI store, which two tests also open directly. overviewView() gives null if Image1 is
// not an ImageView.
class ComfortsWindowTest : public WindowFixture {
 protected:
  ImageView* overviewView() const { return dynamic_cast<ImageView*>(window->control("Image1")); }
};

TEST_F(ComfortsWindowTest, TheStatusBarGoesBelowTheClientAreaAndTheWindowGrowsByIt) {
  StatusPanel* status = window->statusPanel();
  ASSERT_TRUE(status->isVisible());
  // The client area is placed in window coordinates below the menu bar, so this height offsets
  // each position and sum that follows.
  const int menu = window->menuBar()->height();
  EXPECT_EQ(window->clientArea()->geometry(), QRect(0, menu, 464, 321));
  EXPECT_EQ(status->y(), menu + 321);
  EXPECT_GT(status->height(), 0);
  EXPECT_EQ(window->height(), menu + 321 + status->height());
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "still of fixed size";

  // Hiding the bar takes its height off the window and leaves the client area where it was.
  window->menuAction("StatusBar1")->trigger();
  EXPECT_FALSE(status->isVisible());
  EXPECT_FALSE(window->menuAction("StatusBar1")->isChecked());
  EXPECT_EQ(window->height(), menu + 321);
  EXPECT_EQ(window->clientArea()->geometry(), QRect(0, menu, 464, 321));
  // QSettings objects for the same file share their values within a process, so a second one sees
  // what the window stored even before it is written out.
  EXPECT_EQ(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("marivel"),
                      QStringLiteral("marivel"))
                .value("statusBar"),
            QVariant(false));
}

TEST_F(ComfortsWindowTest, TheStatusBarShowsTheReadoutAndUndoNamesItsApply) {
  MainForm& form = window->form();
  // One step of SBlong is a tenth of a second: 5 steps at 11025 samples per second are 5512.5
  // samples, cut to 5512.
  widget<QScrollBar>("SBlong")->setValue(5);
  QTest::mouseClick(widget("Button7"), Qt::LeftButton);
  auto* selection = window->statusPanel()->findChild<QLabel*>("StatusSelection");
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->text().toStdString(), form.statusTexts().selection);
  // The end is 5512 / 11025 = 0.49995 seconds rather than 0.5, because the half sample was
  // dropped.
  EXPECT_EQ(selection->text(),
            QString::fromUtf8("選択 1–5512 (5512) 0.00000–0.49995秒 (0.49995秒)"));
  EXPECT_EQ(window->menuAction("Undo1")->text(), QString::fromUtf8("長さの適用を元に戻す(&U)"));
  auto* history = window->statusPanel()->findChild<QLabel*>("StatusHistory");
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->text(), QString::fromUtf8("元に戻す: 長さの適用"));
}

TEST_F(ComfortsWindowTest, TheGenerateMenuMakesASoundNamesItsStepAndShowsTheSeed) {
  MainForm& form = window->form();
  QAction* mutate = window->menuAction("Mutate1");
  // There is nothing to vary until a sound has been generated; the action is expected to be
  // enabled further down, after the laser.
  EXPECT_FALSE(mutate->isEnabled());
  window->menuAction("PlayOnGenerate1")->trigger();  // no sound server needed
  EXPECT_FALSE(window->menuAction("PlayOnGenerate1")->isChecked());
  window->menuAction("GenerateLaser1")->trigger();
  window->sync();
  ASSERT_TRUE(form.lastGeneration());
  const LastGeneration& made = *form.lastGeneration();
  EXPECT_EQ(made.params.category, SoundCategory::Laser);
  // Running the recorded steps again must give the same sound byte for byte, so the steps have to
  // hold all that the result depends on, random choices included.
  EXPECT_EQ(*form.document().current().bytes(), *runGeneration(made.steps).bytes());
  EXPECT_EQ(window->menuAction("Undo1")->text(), QString::fromUtf8("レーザーを生成を元に戻す(&U)"));
  auto* generated = window->statusPanel()->findChild<QLabel*>("StatusGenerated");
  ASSERT_NE(generated, nullptr);
  EXPECT_EQ(generated->text().toStdString(), "レーザー シード " + std::to_string(made.seed));
  // The editor holds the last step: the volume mode, once over the selection.
  EXPECT_TRUE(form.controls().find("H2")->checked);
  EXPECT_TRUE(form.curveEditor().once());
  EXPECT_TRUE(mutate->isEnabled());
  mutate->trigger();
  window->sync();
  EXPECT_EQ(window->menuAction("Undo1")->text(), QString::fromUtf8("変化を生成を元に戻す(&U)"));
}

TEST_F(ComfortsWindowTest, TheLongestReadoutsFitTheStatusBar) {
  MainForm& form = window->form();
  // Ten seconds at 44100 per second, the shortest period (the most digits in hertz), a point
  // of three digits and a long name of an Apply.
  form.scroll("SBlong", 100);
  // Button7 applies the length and Button2 the format conversion, so 10 seconds at 44100 make
  // 441000 samples, and the conversion, applied last, is the step the history names.
  form.click("Button7");
  form.click("s4");
  form.click("Button2");
  for (int i = 0; i < 3; ++i) form.scroll("SBHensyu", 1);
  form.typePointCount("255");
  form.focusChanged("");
  form.mouse("Image2", MouseAction::Move, 254, 0, MouseButton::None);
  window->sync();
  QTest::qWait(20);  // the status bar's layout follows its texts at the next turn of events
  const StatusTexts texts = form.statusTexts();
  EXPECT_EQ(texts.selection, "選択 1–441000 (441000) 0.00000–10.00000秒 (10.00000秒)");
  // The frequency is the inverse of the period: 1 / 0.00001 = 100000.
  EXPECT_EQ(texts.period, "周期 0.00001秒 100000.00Hz");
  EXPECT_EQ(texts.history, "元に戻す: 形式変換の適用");
  for (const char* name : {"StatusSelection", "StatusPeriod", "StatusPointer", "StatusHistory"}) {
    auto* label = window->statusPanel()->findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr);
    // The width is measured in the label's own font; a text wider than its label would be cut off.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
        << name << ": " << label->text().toStdString();
  }
}

TEST_F(ComfortsWindowTest, EscStopsPlaybackAndTheCursorFollowsTheSinksProcessedTime) {
  MARIVEL_NEEDS_SERVER(missingSoundServer());
  SoundOutput& player = window->platform().player();
  auto* overview = overviewView();
  ASSERT_NE(overview, nullptr);
  QTest::mouseClick(widget("Button3"), Qt::LeftButton);
  ASSERT_TRUE(player.isPlaying());
  QTest::qWait(300);
  MainForm& form = window->form();
  // Called by hand right before the time is read, so that cursor and time belong to nearly the
  // same moment.
  form.followPlayback();
  const std::optional<double> played = player.playedSeconds();
  window->sync();
  ASSERT_TRUE(played);
  // Far below the 300 ms waited, which leaves room for a sink that starts late.
  EXPECT_GT(*played, 0.05);
  // The cursor column is optional and is dereferenced below, so a missing one has to end the test
  // here.
  ASSERT_TRUE(overview->cursorColumn());
  EXPECT_EQ(overview->cursorColumn(), form.playCursor().column());
  // The sample playing at that time over the 417 columns of one second of 11025 samples.
  const double column = *played * 11025 * 416 / 11024;
  // At 0.3 seconds the sample is 3307.5 and the column about 124.8. A column covers 11024 / 416 =
  // 26.5 samples, or 2.4 ms, so the tolerance of 3 allows some 7 ms between moving the cursor and
  // reading the time.
  EXPECT_NEAR(*overview->cursorColumn(), column, 3.0);

  // No sync() follows, so handling the key must itself take the cursor out of the view.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(overview->cursorColumn());
}

TEST_F(ComfortsWindowTest, TheCursorDisappearsAtTheEnd) {
  MARIVEL_NEEDS_SERVER(missingSoundServer());
  // Two tenths of a second, short enough to play to the end well within the waits below.
  widget<QScrollBar>("SBlong")->setValue(2);
  QTest::mouseClick(widget("Button7"), Qt::LeftButton);
  QTest::mouseClick(widget("Button3"), Qt::LeftButton);
  auto* overview = overviewView();
  // Nothing calls followPlayback() here: the cursor has to come and go through the program's own
  // events, which qWaitFor() keeps running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return overview->cursorColumn().has_value(); }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !overview->cursorColumn().has_value(); }, 3000));
}

TEST_F(ComfortsWindowTest, PlayOnChangeTestsTheLengthOnceTheScrollBarRests) {
  MARIVEL_NEEDS_SERVER(missingSoundServer());
  QAction* playOnChange = window->menuAction("PlayOnChange1");
  ASSERT_TRUE(playOnChange->isCheckable());
  EXPECT_FALSE(playOnChange->isChecked());
  playOnChange->trigger();
  EXPECT_TRUE(playOnChange->isChecked());
  // Two changes in a row, of which only the last may count: 4 tenths of 11025 are the 4410 samples
  // expected below, while 3 tenths would give about 3307.
  widget<QScrollBar>("SBlong")->setValue(3);
  widget<QScrollBar>("SBlong")->setValue(4);
  // No events have run since the changes, so a build found here would have been made inside
  // setValue().
  EXPECT_EQ(window->form().document().builtResult(), BuiltResult::None) << "not at once";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window->form().document().builtResult() == BuiltResult::Length; }, 2000));
  EXPECT_EQ(window->form().document().built().sampleCount(), 4410);
  EXPECT_TRUE(window->platform().player().isPlaying());
}

TEST_F(ComfortsWindowTest, PlayOnChangeWaitsWhileAScrollBarsThumbIsHeld) {
  window->menuAction("PlayOnChange1")->trigger();
  auto* length = widget<QScrollBar>("SBlong");
  const QPoint thumb(length->width() / 2, length->height() / 2);
  QTest::mousePress(length, Qt::LeftButton, Qt::NoModifier, thumb);
  QTest::mouseMove(length, thumb + QPoint(12, 0));
  QTest::qWait(20);
  // The bar starts at 10, one second. Had the press missed the thumb, nothing would have changed
  // and the wait below would prove nothing.
  ASSERT_NE(length->value(), 10) << "the thumb moved";
  QTest::qWait(400);
  EXPECT_EQ(window->form().document().builtResult(), BuiltResult::None) << "held";
  // Released where the thumb was dragged to, so that the release itself moves nothing further.
  QTest::mouseRelease(length, Qt::LeftButton, Qt::NoModifier, thumb + QPoint(12, 0));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return window->form().document().builtResult() == BuiltResult::Length; }, 2000));
}

TEST_F(ComfortsWindowTest, TheCurveMenuShapesTheCurveAndItsDialogsListCurveFiles) {
  // Given without an extension, so the one on the saved file has to come from the dialog's default
  // suffix.
  const std::string saved = dir.file("mine");
  window->menuAction("Triangle1")->trigger();
  EXPECT_EQ(window->form().curveEditor().curve().Points[20], 99);
  // Registered before the action is triggered, because the dialog has to be answered while it is
  // open.
  onNext<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("曲線を保存"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Curve File (*.mvcurve)")});
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("mvcurve"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // While the dialog is visible, Qt's selectFile() leaves the name field alone if it has the
    // focus, so the focus is taken away first.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      name->clearFocus();
    dialog->selectFile(QString::fromStdString(saved));
    // accept() is protected in QFileDialog, but as a slot it can be invoked by name.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  window->menuAction("SaveCurve1")->trigger();
  EXPECT_TRUE(std::filesystem::exists(saved + ".mvcurve"));
}

TEST_F(ComfortsWindowTest, RecentFilesAreListedAndAMissingOneIsGreyedWhenTheMenuOpens) {
  QAction* first = window->menuAction("RecentFile1");
  ASSERT_NE(first, nullptr);
  // The entry exists even while the list is empty and is merely hidden, so it can be looked up
  // before any file is opened.
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(window->menuAction("Recent1")->isEnabled());
  // 128 is the midpoint of unsigned 8-bit samples, hence silence.
  const std::vector<std::uint8_t> silence(50, 128);
  const std::string path = dir.file("kept.wav");
  writeFile(path, encodeWave(NewSoundFormat, silence.data(), 50));
  window->form().filesDropped({path});
  window->sync();
  EXPECT_TRUE(window->menuAction("Recent1")->isEnabled());
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->isEnabled());
  EXPECT_EQ(first->text().toStdString(), "&1 " + path);
  EXPECT_FALSE(window->menuAction("RecentFile2")->isVisible());

  std::filesystem::remove(path);
  auto* file = window->menuBar()->findChild<QMenu*>("File1");
  ASSERT_NE(file, nullptr);
  // popup() returns at once, unlike exec(), and announces the opening through aboutToShow, so the
  // entry can be read while the menu is up.
  file->popup(QPoint(0, 0));
  EXPECT_FALSE(first->isEnabled()) << "checked again as the menu opens";
  file->close();
}

// A recent file whose name is not UTF-8 keeps its bytes across a restart, so it is not
// greyed out; a list that earlier versions stored as text is read as it was.
TEST_F(ComfortsWindowTest, RecentFileNamesKeepTheirBytesAcrossARestart) {
  // The byte 0xff never occurs in UTF-8, so the second name would not survive a conversion to
  // QString as UTF-8 and back.
  const std::string japanese = dir.file("効果音.wav"), latin1 = dir.file("caf\xe9 \xff.wav");
  const std::vector<std::uint8_t> silence(50, 128);
  for (const std::string& path : {japanese, latin1})
    writeFile(path, encodeWave(NewSoundFormat, silence.data(), 50));
  QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("marivel"),
                  QStringLiteral("marivel"));
  const auto restart = [&] {
    // The old window goes first, so whatever it stores on the way out is in the file before the
    // next one reads it.
    window.reset();
    // The next start reads the file, not what this process remembers of it.
    store.sync();
    // QSettings reads a file again only if its size or time has changed; moving the time back an
    // hour makes the file look changed.
    const std::filesystem::path ini = store.fileName().toStdString();
    std::filesystem::last_write_time(ini,
                                     std::filesystem::last_write_time(ini) - std::chrono::hours(1));
    window = std::make_unique<MainWindow>(std::vector<std::string>{});
  };
  // Gone before the list is planted, so that this window cannot write its own list over it.
  window.reset();
  store.setValue("recentFiles", QStringList{QString::fromStdString(japanese)});
  restart();
  ASSERT_EQ(window->form().recentFiles().paths(), std::vector<std::string>{japanese});

  window->form().filesDropped({latin1});
  restart();
  // The file opened last comes first.
  EXPECT_EQ(window->form().recentFiles().paths(), (std::vector<std::string>{latin1, japanese}));
  auto* file = window->menuBar()->findChild<QMenu*>("File1");
  ASSERT_NE(file, nullptr);
  file->popup(QPoint(0, 0));
  // An entry is enabled only if its file is found, so the stored names must still lead to the
  // files on disk.
  EXPECT_TRUE(window->menuAction("RecentFile1")->isEnabled());
  EXPECT_TRUE(window->menuAction("RecentFile2")->isEnabled());
  file->close();
}

}  // namespace
}  // namespace marivel::testing
