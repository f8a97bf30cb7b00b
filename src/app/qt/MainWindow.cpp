// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QSpinBox>
#include <QUrl>
#include <QWhatsThis>
#include <algorithm>

#include "app/Menu.h"
#include "app/qt/ControlWidgets.h"
#include "app/qt/Language.h"
#include "app/qt/QtPlatform.h"

namespace marivel {

namespace {

// Shows a MainForm as a Qt window of fixed size. The menu comes from the MainMenuItems table and
// the controls from ControlWidgets, while menu choices, focus moves, dropped files and keys are
// passed to the form. These calls run through act, which then calls sync to copy the form's
// caption and states back, so the form holds the state and the widgets mirror it. Object names tie
// the two sides together: an action or control carries the name the form knows it by.
QString text(const std::string& s) { return QString::fromStdString(s); }

// The designed font "ＭＳ Ｐゴシック" and its metric twin from Debian.
QFont designFont() {
  QFont font;
  font.setFamily(QStringLiteral("MS PGothic"));
  font.setFamilies({QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
  font.setPixelSize(12);
  return font;
}

}  // namespace

// Runs a change on the form, then brings the window up to date with it. Once a close has been
// accepted the action is dropped, so a late event cannot reach a closed form.
template <class Action>
void MainWindow::act(Action&& action) {
  if (closing_) return;
  action();
  sync();
}

MainWindow::MainWindow(std::vector<std::string> arguments)
    : platform_(std::make_unique<QtPlatform>(*this)),
      form_(std::make_unique<MainForm>(*platform_, std::move(arguments))) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Marivel"));
  setFont(designFont());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setAcceptDrops(true);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(464, 321);
  setCentralWidget(client);
  // The menu must be built before the window is sized below, because the bar's height is added to
  // the client area: a bar of 22 pixels makes the window 464 x 343.
  buildMenu();
  widgets_ = std::make_unique<ControlWidgets>(*form_, client, this,
                                              [this](const auto& action) { act(action); });
  // The client area excludes the menu bar: the window is that plus the menu.
  setFixedSize(464, 321 + menuBar()->sizeHint().height());
  move(MainWindowOrigin.x, MainWindowOrigin.y);
  // Shift+F1 asks for help on the control clicked next.
  auto* whatsThis = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  connect(whatsThis, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { focusMoved(now); });
  // The form starts once the menu and the controls exist, and the sync then shows its first state
  // in them.
  form_->start();
  sync();
}

// The stop runs in the destructor's body, while the form and the widgets still exist; members are
// destroyed only after it.
MainWindow::~MainWindow() { platform_->stop(); }

QWidget* MainWindow::control(const std::string& name) const { return widgets_->widget(name); }

// Null for an unknown name, and also for submenus and separators, which buildMenu does not enter
// in actions_.
QAction* MainWindow::menuAction(const std::string& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QWidget* MainWindow::clientArea() const { return centralWidget(); }

// Goes through the table once, so a submenu must stand before its items: menus.at throws for a
// parent not yet made. An item that is named as a parent elsewhere becomes a submenu, and one
// under MainMenu1 goes on the menu bar.
void MainWindow::buildMenu() {
  std::map<std::string_view, QMenu*> menus;
  const auto hasItems = [](std::string_view name) {
    return std::any_of(MainMenuItems.begin(), MainMenuItems.end(),
                       [name](const MenuItem& item) { return item.parent == name; });
  };
  for (const MenuItem& item : MainMenuItems) {
    const QString caption = shownText(item.caption);
    const std::string name(item.name);
    if (item.parent == "MainMenu1" || hasItems(item.name)) {
      QMenu* menu = item.parent == "MainMenu1" ? menuBar()->addMenu(caption)
                                               : menus.at(item.parent)->addMenu(caption);
      menu->setObjectName(text(name));
      // An open menu receives the keys itself, so the filter has to watch each menu to see F1.
      menu->installEventFilter(this);
      menus[item.name] = menu;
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
    // A checked state of either value makes the item checkable; none makes it a plain command.
    action->setCheckable(form_->menuChecked(name).has_value());
    // The signal is triggered and not toggled, because setChecked in sync would emit toggled and
    // run the command again. Qt has already flipped a checkable item here; the sync in act sets
    // the mark to what the form says.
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
    if (const std::optional<bool> checked = form_->menuChecked(name)) action->setChecked(*checked);
  }
}

void MainWindow::focusMoved(QWidget* now) {
  // Focus that leaves the window (a dialog, another program) is no exit of a control.
  if (now == nullptr || now->window() != this || closing_) return;
  // Climbs from the focused widget to the first one whose name the form knows, so a nameless inner
  // part counts as its control. If none is found, the form keeps its focused control.
  for (QWidget* w = now; w != nullptr && w != this; w = w->parentWidget()) {
    const std::string name = w->objectName().toStdString();
    if (form_->controls().find(name) != nullptr) {
      // Only a change is reported: focus coming back from a dialog to the same control is no new
      // entry.
      if (form_->focusedControl() != name) act([&] { form_->focusChanged(name); });
      return;
    }
  }
}

// The form is asked first, and a refusal still syncs, since the asking may have changed what is
// shown. closing_ is set before the form closes, so act and focusMoved ignore whatever arrives
// meanwhile, and a second close is accepted without asking again.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) return event->accept();
  if (!form_->mayClose()) {
    sync();
    return event->ignore();
  }
  closing_ = true;
  form_->close();
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Entering accepts any URL, but only local files count here: a file dropped with a web link gives
// one path, and links alone end before the drop is accepted.
void MainWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  if (paths.empty()) return;
  event->acceptProposedAction();
  activateWindow();
  raise();
  act([&] { form_->filesDropped(paths); });
}

// Returning true ends the event here; the rest goes on to QMainWindow. The menu's F1 is tested
// first and Space last.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched) != nullptr &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    // F1 on a highlighted menu item shows that item's topic.
    auto* menu = static_cast<QMenu*>(watched);
    // The name is taken before the menu closes and loses its highlight; it is empty when no item
    // is highlighted.
    const std::string item =
        menu->activeAction() ? menu->activeAction()->objectName().toStdString() : std::string();
    menu->close();
    act([&] { form_->help().helpRequested(item); });
    return true;
  }
  if (event->type() == QEvent::QueryWhatsThis) {
    // The pointer shows help where a control has a topic of its own or by its container.
    event->setAccepted(form_->help().helpTopicFor(watched->objectName().toStdString()) != 0);
    return true;
  }
  if (event->type() == QEvent::WhatsThis) {
    // Help asked on a control: its topic by the nearest enclosing number. The question is
    // answered, so the pointer's help mode ends here.
    QWhatsThis::leaveWhatsThisMode();
    act([&] { form_->help().controlHelpRequested(watched->objectName().toStdString()); });
    return true;
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
      qobject_cast<QWidget*>(watched) != nullptr &&
      dynamic_cast<QAbstractSpinBox*>(static_cast<QWidget*>(watched)) == nullptr) {
    // Space plays the current sound where no text field has the focus.
    act([&] { form_->playCurrent(); });
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace marivel
