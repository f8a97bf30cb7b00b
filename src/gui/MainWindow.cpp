// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>
#include <algorithm>
#include <new>

#include "app/Menu.h"
#include "gui/ControlWidgets.h"
#include "gui/DetailWindow.h"
#include "gui/FixedWindows.h"
#include "gui/Fonts.h"
#include "gui/Language.h"
#include "gui/QtPlatform.h"
#include "gui/StatusPanel.h"

namespace marivel {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

template <class Work>
bool MainWindow::withinMemory(Work&& work) {
  // Memory that runs out anywhere in the logic or the widgets (a message box that cannot be
  // made, say) ends that piece of work, not the window: the document stays as it was left.
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    memoryRanShort();
    return false;
  }
}

template <class Action>
void MainWindow::act(Action&& action) {
  if (closing_) return;
  ++acting_;
  const bool finished = withinMemory(action);
  --acting_;
  if (finished)
    withinMemory([this] {
      sync();
      waitForChangesToSettle();
    });
}

void MainWindow::makeLowMemoryBox() {
  lowMemoryBox_ = new QMessageBox(
      QMessageBox::NoIcon, QStringLiteral("Marivel"),
      QCoreApplication::translate("MainWindow",
                                  "メモリが足りないため、操作を最後まで行えませんでした。\r"
                                  "編集中の音はそのまま残っています。"),
      QMessageBox::Ok, this);
  lowMemoryBox_->setObjectName(QStringLiteral("LowMemoryBox"));
}

void MainWindow::memoryRanShort() {
  QApplication::beep();
  // The box was made just after start, so showing it needs little; should even that fail, the
  // beep has said it. Work that fails while it is shown only beeps.
  if (lowMemoryBox_ == nullptr || lowMemoryBox_->isVisible()) return;
  try {
    {
      const MemoryReserve::Lent room(platform_->reserve());
      lowMemoryBox_->exec();
    }
    // What the work changed before it ended.
    sync();
  } catch (const std::bad_alloc&) {
  }
}

void MainWindow::waitForChangesToSettle() {
  const PlayOnChange& playOnChange = form_->playOnChange();
  const bool changed = playOnChange.changes() != changesSeen_;
  changesSeen_ = playOnChange.changes();
  // A change that waits through a drag is tried again after its end.
  if (playOnChange.pending() != TestGroup::None && (changed || !settleTimer_.isActive()))
    settleTimer_.start();
}

MainWindow::MainWindow(std::vector<std::string> arguments)
    : platform_(std::make_unique<QtPlatform>(*this)),
      form_(std::make_unique<MainForm>(*platform_, std::move(arguments))) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Marivel"));
  setFont(designFont(12));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setAcceptDrops(true);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(464, 321);
  setCentralWidget(client);
  buildMenu();
  status_ = new StatusPanel(this);
  setStatusBar(status_);
  widgets_ = std::make_unique<ControlWidgets>(*form_, client, this,
                                              [this](const auto& action) { act(action); });
  detail_ = new DetailWindow(
      *form_, platform_->windowSettings(), [this](const auto& action) { act(action); }, this);
  playbackTimer_.setInterval(30);
  connect(&playbackTimer_, &QTimer::timeout, this, [this] {
    withinMemory([this] {
      if (!closing_ && form_->followPlayback()) sync();
    });
  });
  playbackTimer_.start();
  settleTimer_.setSingleShot(true);
  settleTimer_.setInterval(PlayOnChange::SettleMilliseconds);
  connect(&settleTimer_, &QTimer::timeout, this, [this] {
    // Not inside another action (a dialog waiting for the user), nor while a button is held
    // (a scroll bar's thumb being dragged): after it.
    if (acting_ > 0 || QApplication::mouseButtons() != Qt::NoButton) return settleTimer_.start();
    act([this] { form_->changeSettled(); });
  });
  fitToClientArea();
  addOwnTitleBar(*this, true);
  keepOnScreen();
  // Shift+F1 asks for help on the control clicked next.
  auto* whatsThis = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  connect(whatsThis, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { withinMemory([&] { focusMoved(now); }); });
  form_->start();
  sync();
}

void MainWindow::fitToClientArea() {
  const int status = status_->isVisibleTo(this) ? status_->sizeHint().height() : 0;
  setFixedClientSize(*this, QSize(464, 321 + menuBar()->sizeHint().height() + status));
}

MainWindow::~MainWindow() { platform_->stop(); }

QWidget* MainWindow::control(const std::string& name) const { return widgets_->widget(name); }

QAction* MainWindow::menuAction(const std::string& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QWidget* MainWindow::clientArea() const { return centralWidget(); }

void MainWindow::keepOnScreen() {
  // The designed place, moved only as far as needed to keep the whole frame on the screen's
  // free area (a scaled window on a small screen would run off it).
  const QPoint designed(MainWindowOrigin.x, MainWindowOrigin.y);
  const QScreen* screen = QGuiApplication::screenAt(designed);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return move(designed);
  const QRect free = screen->availableGeometry();
  const QSize frame = frameGeometry().size();
  const int x = std::max(free.left(), std::min(designed.x(), free.right() + 1 - frame.width()));
  const int y = std::max(free.top(), std::min(designed.y(), free.bottom() + 1 - frame.height()));
  move(x, y);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The window manager's frame is known only once it has framed the window: place the
  // window again then, once. Later moves are the user's.
  if (!framePlaced_ && frameGeometry().size() != size()) {
    framePlaced_ = true;
    keepOnScreen();
  }
}

void MainWindow::buildMenu() {
  std::map<std::string_view, QMenu*> menus;
  for (const MenuItem& item : MainMenuItems) {
    const QString caption = shownText(item.caption);
    const std::string name(item.name);
    if (item.parent == "MainMenu1" || isSubmenu(item.name)) {
      QMenu* menu = item.parent == "MainMenu1" ? menuBar()->addMenu(caption)
                                               : menus.at(item.parent)->addMenu(caption);
      menu->setObjectName(text(name));
      menu->installEventFilter(this);
      // A recent file may have gone since the last action.
      connect(menu, &QMenu::aboutToShow, this, [this] { withinMemory([this] { sync(); }); });
      menus[item.name] = menu;
      if (item.parent != "MainMenu1") actions_[name] = menu->menuAction();
      continue;
    }
    QMenu* menu = menus.at(item.parent);
    if (item.caption == "-") {
      menu->addSeparator()->setObjectName(text(name));
      continue;
    }
    QAction* action = menu->addAction(caption);
    action->setObjectName(text(name));
    if (!item.shortcut.empty()) {
      const QString keys = QString::fromUtf8(item.shortcut.data(), int(item.shortcut.size()));
      action->setShortcuts(QKeySequence::listFromString(keys));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    action->setCheckable(form_->menuChecked(name).has_value());
    connect(action, &QAction::triggered, this, [this, name] { act([&] { form_->menu(name); }); });
    actions_[name] = action;
  }
}

void MainWindow::sync() {
  const QString caption = text(form_->documents().caption());
  if (windowTitle() != caption) setWindowTitle(caption);
  widgets_->sync();
  for (const auto& [name, action] : actions_) {
    action->setEnabled(form_->menuEnabled(name));
    action->setVisible(form_->menuVisible(name));
    const QString shown = text(form_->menuCaption(name));
    if (action->text() != shown) action->setText(shown);
    if (const std::optional<bool> checked = form_->menuChecked(name)) action->setChecked(*checked);
  }
  detail_->sync();
  status_->showTexts(form_->statusTexts());
  if (status_->isVisibleTo(this) != form_->statusBarShown()) {
    status_->setVisible(form_->statusBarShown());
    fitToClientArea();
  }
}

void MainWindow::focusMoved(QWidget* now) {
  // Focus that leaves the window (a dialog, another program) is no exit of a control.
  if (now == nullptr || now->window() != this || closing_) return;
  for (QWidget* w = now; w != nullptr && w != this; w = w->parentWidget()) {
    const std::string name = w->objectName().toStdString();
    if (form_->controls().find(name) != nullptr) {
      if (form_->focusedControl() != name) act([&] { form_->focusChanged(name); });
      return;
    }
  }
}

void MainWindow::changeEvent(QEvent* event) {
  undoMaximiseLeftOut(*this, *event);
  QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) return event->accept();
  bool mayClose = false;
  act([&] { mayClose = form_->mayClose(); });
  if (!mayClose) return event->ignore();
  closing_ = true;
  form_->close();
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QList<QByteArray> names;
  // The name's bytes as the URL carries them: a name that is no UTF-8 stays the same.
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile())
      names.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
  if (names.isEmpty()) return;
  event->acceptProposedAction();
  activateWindow();
  raise();
  act([&] {
    std::vector<std::string> paths;
    for (const QByteArray& name : names) paths.push_back(name.toStdString());
    form_->filesDropped(paths);
  });
}

void MainWindow::leaveMenuBar() {
  if (focusWidget() != menuBar()) return;
  // Shown as focus moved by the keyboard is.
  setAttribute(Qt::WA_KeyboardFocusChange);
  QWidget* had = control(form_->focusedControl());
  if (had != nullptr && had->isVisible() && had->isEnabled())
    had->setFocus(Qt::ShortcutFocusReason);
  else
    menuBar()->clearFocus();  // the bar leaves its keyboard mode as it loses the focus
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->parent() == menuBar()) {
    // Esc on a menu of the bar gives the keyboard back to the control that had it. Qt keeps
    // the bar in its keyboard mode instead, with the focus unseen, until a second Esc.
    QMetaObject::invokeMethod(this, &MainWindow::leaveMenuBar, Qt::QueuedConnection);
  }
  if (event->type() == QEvent::Paint && !lowMemoryBoxAsked_) {
    // Made once the window is drawn: it would cost the start-up some milliseconds.
    lowMemoryBoxAsked_ = true;
    QTimer::singleShot(0, this, [this] { makeLowMemoryBox(); });
  }
  if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched) != nullptr &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    // F1 on a highlighted menu item shows that item's topic.
    auto* menu = static_cast<QMenu*>(watched);
    const QString item = menu->activeAction() ? menu->activeAction()->objectName() : QString();
    menu->close();
    act([&] { form_->help().helpRequested(item.toStdString()); });
    return true;
  }
  if (event->type() == QEvent::QueryWhatsThis) {
    // The pointer shows help where a control has a topic of its own or by its container.
    event->setAccepted(false);
    withinMemory([&] {
      event->setAccepted(form_->help().helpTopicFor(watched->objectName().toStdString()) != 0);
    });
    return true;
  }
  if (event->type() == QEvent::WhatsThis) {
    // Help asked on a control: its topic by the nearest enclosing number. The question is
    // answered, so the pointer's help mode ends here.
    QWhatsThis::leaveWhatsThisMode();
    act([&] { form_->help().controlHelpRequested(watched->objectName().toStdString()); });
    return true;
  }
  if (event->type() == QEvent::KeyPress && (qobject_cast<QPushButton*>(watched) != nullptr ||
                                            qobject_cast<QToolButton*>(watched) != nullptr)) {
    // Return and Enter press the focused button, as Space does.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      static_cast<QAbstractButton*>(watched)->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace marivel
