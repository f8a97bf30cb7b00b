// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <QAbstractButton>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "WindowFixture.h"
#include "gui/ExportDialog.h"
#include "support/SoundFiles.h"

namespace marivel::testing {
namespace {

using ImportExportWindowTest = WindowFixture;

// Drives sound import and export through the real window: a menu action or a drop opens modal
// dialogs, and the tests then look at the document, the title or the written file. The action
// blocks while a modal is open, so answeringDialogs takes the action along with handlers that
// answer in its place, returning true once they have dealt with a modal and false for one they
// don't recognise. Sounds to import are written into the fixture's dir first, and exported ones
// are read back from it.
TEST_F(ImportExportWindowTest, ImportFromTheMenuShowsTheNoticeAndTheCaption) {
  const std::string path = dir.file("take.wav");
  ASSERT_TRUE(
      writeSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000,
                     frames(4800, 2, [](std::size_t f, int) { return sine(440, 48000, f); })));
  QString notice;
  answeringDialogs([&] { window->menuAction("Import1")->trigger(); },
                   {[&](QWidget* modal) { return choosing(modal, path); },
                    [&](QWidget* modal) {
                      // A null cast means another kind of modal is up; false reports it as
                      // unanswered. The text is copied out before accept() closes the box.
                      auto* box = qobject_cast<QMessageBox*>(modal);
                      if (box == nullptr) return false;
                      notice = box->text();
                      box->accept();
                      return true;
                    }});
  EXPECT_TRUE(notice.contains(QString::fromUtf8("2チャンネルをモノラルにまとめました。")))
      << notice.toStdString();
  // The import resamples from 48000 to 44100 Hz and leaves one channel: 4800 frames * 44100 /
  // 48000 = 4410 samples.
  EXPECT_EQ(window->form().document().current().sampleCount(), 4410);
  EXPECT_EQ(window->windowTitle().toStdString(), "Marivel " + path + " から取り込み");
  EXPECT_EQ(widget<QLabel>("Label5")->text(), QString::fromUtf8("44kHz"));
}

// Sends the enter before the drop because QApplication hands a drop to the widget that took the
// preceding drag enter. sendEvent delivers synchronously, so the mime data on the stack outlives
// both events, which hold only a pointer to it.
void dropOnto(QWidget* window, const std::string& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
}

// Open refuses a FLAC (no WAVE file); the box asks whether to import it instead.
TEST_F(ImportExportWindowTest, ADroppedFlacBringsTheQuestionWhetherToImportIt) {
  const std::string path = dir.file("take.flac");
  ASSERT_TRUE(
      writeSoundFile(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, 48000,
                     frames(4800, 2, [](std::size_t f, int) { return sine(440, 48000, f); })));
  const std::string title = window->windowTitle().toStdString();
  // No goes first: it must leave the window as it was, so the title and the 11025 Hz sound can
  // still be compared with the starting state. Yes replaces both.
  for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
    QStringList texts;
    answeringDialogs([&] { dropOnto(window.get(), path); }, {[&](QWidget* modal) {
                       auto* box = qobject_cast<QMessageBox*>(modal);
                       if (box == nullptr) return false;
                       texts.push_back(box->text());
                       // The question, then the notice with its one button.
                       const char* wanted = box->buttons().size() == 1   ? "OK"
                                            : answer == QMessageBox::Yes ? "はい(&Y)"
                                                                         : "いいえ(&N)";
                       // The label is matched whole, including the "&" that marks the shortcut
                       // letter. A box without the wanted button stays unanswered.
                       for (QAbstractButton* button : box->buttons()) {
                         if (button->text() != QString::fromUtf8(wanted)) continue;
                         button->click();
                         return true;
                       }
                       return false;
                     }});
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts[0].contains(QString::fromUtf8("取り込みで読み込めます")))
        << texts[0].toStdString();
    if (answer == QMessageBox::No) {
      // Only the question appeared; a second text would mean that an import ran after No.
      EXPECT_EQ(texts.size(), 1);
      EXPECT_EQ(window->windowTitle().toStdString(), title);
      EXPECT_EQ(window->form().document().current().format().nSamplesPerSec, 11025u);
    } else {
      ASSERT_EQ(texts.size(), 2) << "the notice of what Import changed";
      EXPECT_TRUE(texts[1].contains(QString::fromUtf8("2チャンネルをモノラルにまとめました。")));
      EXPECT_EQ(window->windowTitle().toStdString(), "Marivel " + path + " から取り込み");
      EXPECT_EQ(window->form().document().current().sampleCount(), 4410);
    }
  }
}

TEST_F(ImportExportWindowTest, TheExportDialogShowsTheOptionsOfItsFormat) {
  const std::vector<ExportFormat> formats{ExportFormat::Wav, ExportFormat::Flac, ExportFormat::Ogg};
  ExportDialog dialog({"書き出し", formats, {ExportFormat::Ogg, 16, 0, 7}, ""}, window.get());
  // isVisible() is false for children of a window that is not shown, so without this the
  // visibility checks below would fail for the options that should appear.
  dialog.show();
  auto* format = dialog.findChild<QComboBox*>("ExportFormat");
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->count(), 3);
  const auto shown = [&dialog](const char* name) {
    return dialog.findChild<QWidget*>(name)->isVisible();
  };
  struct Case {
    int index;
    bool bits, rate, quality;
  };
  // The indexes follow the order of formats: 0 Wav, 1 Flac, 2 Ogg. Ogg comes first because the
  // dialog is built with it, so that case also covers the state before any change of format.
  for (const Case& c :
       {Case{2, false, false, true}, Case{0, true, true, false}, Case{1, false, false, false}}) {
    format->setCurrentIndex(c.index);
    EXPECT_EQ(shown("ExportBits"), c.bits) << c.index;
    EXPECT_EQ(shown("ExportRate"), c.rate) << c.index;
    EXPECT_EQ(shown("ExportQuality"), c.quality) << c.index;
  }
  format->setCurrentIndex(0);
  // These pick by position: the second bits entry is 24, the third rate entry 48000.
  dialog.findChild<QComboBox*>("ExportBits")->setCurrentIndex(1);
  dialog.findChild<QComboBox*>("ExportRate")->setCurrentIndex(2);
  const ExportSettings settings = dialog.settings();
  EXPECT_EQ(settings.format, ExportFormat::Wav);
  EXPECT_EQ(settings.bits, 24);
  EXPECT_EQ(settings.rate, 48000u);
  // Wav hides the quality, yet settings() still returns the 7 given at construction.
  EXPECT_EQ(settings.quality, 7);
}

TEST_F(ImportExportWindowTest, ExportFromTheMenuWritesTheChosenFormat) {
  const std::string target = dir.file("effect.flac");
  answeringDialogs([&] { window->menuAction("Export1")->trigger(); },
                   {[&](QWidget* modal) {
                      auto* dialog = dynamic_cast<ExportDialog*>(modal);
                      if (dialog == nullptr) return false;
                      auto* format = dialog->findChild<QComboBox*>("ExportFormat");
                      // setCurrentText selects the entry with this exact text; on a list that is
                      // not editable, an unknown text changes nothing.
                      format->setCurrentText("FLAC");
                      dialog->accept();
                      return true;
                    },
                    [&](QWidget* modal) { return choosing(modal, target); }});
  const ReadBack back = readSoundFile(target);
  ASSERT_TRUE(back.ok);
  // The mask drops the subtype bits, such as the sample width, and leaves the container type to
  // compare.
  EXPECT_EQ(back.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
  EXPECT_EQ(std::int32_t(back.samples.size()), window->form().document().current().sampleCount());
  EXPECT_TRUE(window->form().document().saved());
}

// Each opening of the export dialog starts from the format and options chosen at the last
// export: a user exporting many sounds the same way sets them once.
TEST_F(ImportExportWindowTest, TheExportDialogOpensWithTheLastChoice) {
  struct Round {
    ExportSettings chosen;
    const char* file;
  };
  // The second round changes format, bits and rate together; the third keeps Wav and changes only
  // bits and rate. Quality stays 3 throughout, so it must also survive the Wav rounds, where it is
  // not shown.
  const Round rounds[] = {{{ExportFormat::Ogg, 16, 0, 3}, "a.ogg"},
                          {{ExportFormat::Wav, 24, 48000, 3}, "b.wav"},
                          {{ExportFormat::Wav, 16, 44100, 3}, "c.wav"}};
  std::vector<ExportSettings> shown;
  // Makes the handler for one opening. The returned lambda copies the pointer, as the parameter is
  // gone by the time a dialog appears; the Round it points to lives in rounds. Null means look at
  // the settings and cancel.
  const auto opening = [&](const Round* round) {
    return [&shown, round](QWidget* modal) {
      auto* dialog = dynamic_cast<ExportDialog*>(modal);
      if (dialog == nullptr) return false;
      // Recorded before anything is changed, so shown holds what the dialog opened with.
      shown.push_back(dialog->settings());
      if (round == nullptr) {
        dialog->reject();
        return true;
      }
      const ExportSettings& chosen = round->chosen;
      auto* format = dialog->findChild<QComboBox*>("ExportFormat");
      format->setCurrentText(QString::fromUtf8(exportFormatEntry(chosen.format).title.data()));
      auto* bits = dialog->findChild<QComboBox*>("ExportBits");
      // Looks the entry up by its stored value, not its position. findData gives -1 for a value
      // not in the list, which would clear the selection.
      bits->setCurrentIndex(bits->findData(chosen.bits));
      auto* rate = dialog->findChild<QComboBox*>("ExportRate");
      rate->setCurrentIndex(rate->findData(int(chosen.rate)));
      dialog->findChild<QSpinBox*>("ExportQuality")->setValue(chosen.quality);
      dialog->accept();
      return true;
    };
  };
  for (const Round& round : rounds) {
    const std::string target = dir.file(round.file);
    answeringDialogs([&] { window->menuAction("Export1")->trigger(); },
                     {opening(&round), [&](QWidget* modal) { return choosing(modal, target); }});
    ASSERT_TRUE(readSoundFile(target).ok) << round.file;
  }
  // A last opening shows what the third export left behind. It is rejected, so no file dialog
  // follows and one handler is enough.
  answeringDialogs([&] { window->menuAction("Export1")->trigger(); }, {opening(nullptr)});

  // Three rounds and the cancelled opening make four entries. The assertion also guards the
  // indexing below.
  ASSERT_EQ(shown.size(), std::size(rounds) + 1);
  EXPECT_EQ(shown[0], ExportSettings{}) << "the first opening shows the defaults";
  // Opening i + 1 must show what round i chose: shown[2] is compared with rounds[1], 24 bits at
  // 48000. The message counts openings from one, so that is opening 3.
  for (std::size_t i = 0; i < std::size(rounds); ++i)
    EXPECT_EQ(shown[i + 1], rounds[i].chosen) << "opening " << i + 2;
}

}  // namespace
}  // namespace marivel::testing
