// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <utility>

#include "app/ImportExport.h"
#include "app/Messages.h"
#include "gui/AboutBox.h"
#include "gui/ExportDialog.h"
#include "gui/HelpViewer.h"
#include "gui/Language.h"
#include "gui/MainWindow.h"
#include "gui/StatusPanel.h"
#include "gui/ToneDialog.h"

namespace marivel {

namespace {

// Carries out on the desktop what the program's logic asks for: messages, dialogs, sound,
// clipboard, focus and closing, with the main window as parent and target. Requests come in as
// plain structures and are turned into Qt widgets that live for one call. A modal call first lends
// out the memory reserve and holds it until its widgets are gone. Dialogs answer with an empty
// optional when the user cancels, so a caller must check before it uses the result.
QMessageBox::Icon iconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// The role only steers how Qt arranges and treats a button. Several answers may share AcceptRole,
// so showMessage tells the buttons apart by pointer and not by role.
QMessageBox::ButtonRole roleOf(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Yes:
      return QMessageBox::YesRole;
    case MessageAnswer::No:
      return QMessageBox::NoRole;
    case MessageAnswer::Cancel:
      return QMessageBox::RejectRole;
    default:
      return QMessageBox::AcceptRole;
  }
}

}  // namespace

// MainWindow makes this in its initializer list, before its menu, widgets and status bar exist, so
// the constructor may keep the reference but must not use the window.
QtPlatform::QtPlatform(MainWindow& window, QString playerLibrary)
    : window_(window), player_(std::move(playerLibrary)) {}

// Each failed play beeps, but an explanation is given at most once for a missing output and once
// for a player library problem. The missing output is looked at first and ends the call, so the
// two are never told together.
void QtPlatform::play(const std::string& path) {
  if (player_.play(path)) return;
  beep();
  // Once a run: every PLAY would find the same.
  if (player_.foundNoOutput()) {
    // Over the readouts for ten seconds.
    if (!std::exchange(toldNoOutput_, true))
      window_.statusPanel()->showMessage(QString::fromStdString(noSoundOutputText()), 10'000);
    return;
  }
  // With no library problem the player was there and could not play this file: the beep is the
  // whole answer.
  if (player_.problem() == PlayerLibraryProblem::None || toldPlayerProblem_) return;
  // Set before the box opens, as its event loop can bring another play in here; that one then only
  // beeps.
  toldPlayerProblem_ = true;
  showMessage({"Marivel",
               playbackUnavailableText(QFile::encodeName(player_.library()).toStdString(),
                                       player_.problem(), player_.problemDetail()),
               {MessageAnswer::Ok},
               MessageIcon::Exclamation});
}

void QtPlatform::stop() { player_.stop(); }

void QtPlatform::beep() { QApplication::beep(); }

MessageAnswer QtPlatform::showMessage(const MessageRequest& request) {
  // Declared before the box, so it is destroyed after it: the reserve is taken again only once the
  // box has given its memory back.
  const MemoryReserve::Lent room(reserve_);
  QMessageBox box(iconOf(request.icon), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text), QMessageBox::NoButton, &window_);
  std::vector<std::pair<QAbstractButton*, MessageAnswer>> buttons;
  for (MessageAnswer answer : request.buttons) {
    QPushButton* button = box.addButton(QString::fromUtf8(buttonCaption(answer)), roleOf(answer));
    buttons.emplace_back(button, answer);
    // Escape picks Cancel where there is one, else the only button of a plain box.
    if (answer == MessageAnswer::Cancel || request.buttons.size() == 1) box.setEscapeButton(button);
  }
  for (const auto& [button, answer] : buttons) {
    // The first button is the default when the request names none. front() is evaluated even if a
    // default is given, which is fine here because the loop body runs only when there is a button.
    if (answer == request.defaultButton.value_or(request.buttons.front()))
      box.setDefaultButton(static_cast<QPushButton*>(button));
  }
  box.exec();
  // A box that ended without one of these buttons being clicked falls through to Closed, which
  // callers must handle beside the answers they offered.
  for (const auto& [button, answer] : buttons)
    if (box.clickedButton() == button) return answer;
  return MessageAnswer::Closed;
}

// One dialog serves opening and saving: the type picks the filter and suffix, the kind picks the
// mode. Names pass through decodeName on the way in and encodeName on the way out, so the logic
// deals in the file system's bytes.
std::optional<std::string> QtPlatform::runFileDialog(const FileDialogRequest& request) {
  const MemoryReserve::Lent room(reserve_);
  QFileDialog dialog(&window_, QString::fromStdString(request.title));
  if (request.type == FileType::AnyAudio) {
    dialog.setNameFilters(
        {QStringLiteral("Audio (*.wav *.flac *.ogg *.oga *.opus *.mp3 *.aif *.aiff "
                        "*.au *.snd *.caf *.w64 *.rf64)"),
         QStringLiteral("All files (*)")});
  } else if (request.type == FileType::Curve) {
    dialog.setNameFilter(QStringLiteral("Curve File (*.mvcurve)"));
    dialog.setDefaultSuffix(QStringLiteral("mvcurve"));
  } else if (request.type == FileType::Script) {
    dialog.setNameFilter(QStringLiteral("marivel-batch Script (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
  } else {
    dialog.setNameFilter(QStringLiteral("Wave File (*.wav)"));
    // Added to a name typed without an extension when saving: "tone" becomes "tone.wav".
    dialog.setDefaultSuffix(QStringLiteral("wav"));
  }
  // Every kind but Open is treated as saving, where the file need not exist yet.
  if (request.kind != FileDialogKind::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  // The folder is set before the name, so that a bare file name is selected inside it.
  if (!request.folder.empty()) dialog.setDirectory(QFile::decodeName(request.folder.c_str()));
  if (!request.fileName.empty()) dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
  // The detail columns (size, type, date) are as wide as what they show: Japanese sizes and
  // dates are wider than the columns' English defaults.
  if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    // Starts at 1 because column 0 holds the file name, which keeps its own resize mode.
    for (int column = 1; column < view->header()->count(); ++column)
      view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void QtPlatform::showNotice(const MessageRequest& request) {
  // What the notice tells of is already on screen behind it.
  window_.sync();
  showMessage(request);
}

// Asks twice in a row, first for the format and its settings, then for the file, since the filter
// and suffix depend on the format. Cancelling either dialog drops the whole export, settings
// included.
std::optional<ExportChoice> QtPlatform::runExportDialog(const ExportDialogRequest& request) {
  const MemoryReserve::Lent room(reserve_);
  ExportDialog options(request, &window_);
  if (options.exec() != QDialog::Accepted) return std::nullopt;
  const ExportSettings settings = options.settings();
  const ExportFormatEntry& format = exportFormatEntry(settings.format);
  // The entry's name doubles as the file extension. It is read by pointer and length, so it need
  // not end in a null character.
  const QString extension = QString::fromUtf8(format.name.data(), int(format.name.size()));
  QFileDialog dialog(&window_, QString::fromStdString(request.title));
  dialog.setObjectName(QStringLiteral("ExportFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromUtf8(format.title.data(), int(format.title.size())) + " (*." +
                       extension + ")");
  dialog.setDefaultSuffix(extension);
  // The suggested name must come without an extension, as one is always appended: "tone" with the
  // extension "wav" gives "tone.wav".
  if (!request.fileName.empty())
    dialog.selectFile(QString::fromStdString(request.fileName) + "." + extension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ExportChoice{dialog.selectedFiles().front().toStdString(), settings};
}

std::optional<ToneRequest> QtPlatform::runToneDialog(const ToneDialogRequest& request) {
  const MemoryReserve::Lent room(reserve_);
  ToneDialog dialog(request, &window_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.request();
}

ScreenPoint QtPlatform::windowFrameOrigin() {
  const QPoint origin = window_.frameGeometry().topLeft();
  return {origin.x(), origin.y()};
}

// Qt reads the desktop's user-dirs.dirs (XDG_MUSIC_DIR) and else names ~/Music.
std::string QtPlatform::musicFolder() {
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::MusicLocation))
      .toStdString();
}

void QtPlatform::setCursorPos(ScreenPoint point) { QCursor::setPos(point.x, point.y); }

void QtPlatform::setFocus(const std::string& controlName) {
  // A name without a widget is ignored. A focus change that does happen comes back through
  // MainWindow::focusMoved, which acts only if the logic has another control as focused.
  if (QWidget* widget = window_.control(controlName)) widget->setFocus(Qt::OtherFocusReason);
}

void QtPlatform::showHelp(int topic) { HelpViewer::instance().showTopic(topic); }

void QtPlatform::showAbout() {
  const MemoryReserve::Lent room(reserve_);
  AboutBox box(&window_);
  box.exec();
}

// Goes through MainWindow::closeEvent, where the logic may still refuse, so the window can be open
// after this returns.
void QtPlatform::requestClose() { window_.close(); }

void QtPlatform::rememberLanguage(Language language) { saveLanguage(language); }

namespace {
// The order counts when reading: waveOnClipboard takes the first of these types it finds.
constexpr const char* WaveMimeTypes[] = {"audio/wav", "audio/x-wav"};
}  // namespace

void QtPlatform::putWaveOnClipboard(const std::vector<std::uint8_t>& wave) {
  auto* data = new QMimeData;
  const QByteArray bytes(reinterpret_cast<const char*>(wave.data()), qsizetype(wave.size()));
  // The same bytes are offered under both names, so a program that knows just one of them can
  // still paste.
  for (const char* type : WaveMimeTypes) data->setData(QString::fromLatin1(type), bytes);
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
}

std::optional<std::vector<std::uint8_t>> QtPlatform::waveOnClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return std::nullopt;
  for (const char* type : WaveMimeTypes) {
    if (!data->hasFormat(QString::fromLatin1(type))) continue;
    const QByteArray bytes = data->data(QString::fromLatin1(type));
    // Copied out, because the mime data belongs to the clipboard and goes when its contents are
    // replaced. An offered but empty entry gives an empty vector, not nullopt.
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }
  return std::nullopt;
}

}  // namespace marivel
