// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>
#include <algorithm>

#include "app/Menu.h"
#include "app/qt/Fonts.h"
#include "app/qt/Pictures.h"
#include "app/qt/QtPlatform.h"
#include "app/qt/Widgets.h"

namespace marivel {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// Small check and radio indicators, as the designed look has, so that the designed captions
// fit beside them.
class CompactIndicatorStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return 11;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return 2;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

// Our face's letters reach the top row of their cell, which the designed face leaves empty
// above its digits: a label writes its text one row lower and grows by that row, so that
// its letters keep clear of the control above.
constexpr int labelTopRow = 1;

}  // namespace

template <class Action>
void MainWindow::act(Action&& action) {
  if (closing_) return;
  action();
  sync();
}

MainWindow::MainWindow(std::vector<std::string> arguments)
    : platform_(std::make_unique<QtPlatform>(*this)),
      form_(std::make_unique<TForm1>(*platform_, std::move(arguments))) {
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
  buildControls();
  setTabOrder();
  // The client area excludes the menu bar: the window is that plus the menu.
  setFixedSize(464, 321 + menuBar()->sizeHint().height());
  keepOnScreen();
  // Shift+F1 asks for help on the control clicked next.
  auto* whatsThis = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  connect(whatsThis, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });
  // PLAY has a key of its own: Space and Return belong to the focused control.
  auto* play = new QShortcut(PlayKey, this);
  connect(play, &QShortcut::activated, this, [this] { act([&] { form_->Button3Click(); }); });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { focusMoved(now); });
  form_->FormCreate();
  sync();
}

MainWindow::~MainWindow() { platform_->stop(); }

QWidget* MainWindow::control(const std::string& name) const {
  const auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second;
}

QAction* MainWindow::menuAction(const std::string& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QWidget* MainWindow::clientArea() const { return centralWidget(); }

void MainWindow::keepOnScreen() {
  // The designed place, moved only as far as needed to keep the whole frame on the screen's
  // free area (a scaled window on a small screen would run off it).
  const QPoint designed(268, 90);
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

QStyle* MainWindow::compactStyle() {
  if (compactStyle_ == nullptr) {
    compactStyle_ = new CompactIndicatorStyle(QApplication::style()->name());
    compactStyle_->setParent(this);
  }
  return compactStyle_;
}

void MainWindow::buildMenu() {
  std::map<std::string_view, QMenu*> menus;
  for (const MenuItem& item : MainMenuItems) {
    const QString caption = QString::fromUtf8(item.caption.data(), int(item.caption.size()));
    const std::string name(item.name);
    if (item.parent == "MainMenu1") {
      QMenu* menu = menuBar()->addMenu(caption);
      menu->setObjectName(text(name));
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
    connect(action, &QAction::triggered, this, [this, name] { act([&] { form_->menu(name); }); });
    actions_[name] = action;
  }
}

void MainWindow::buildControls() {
  for (const Control& c : form_->controls.all()) {
    QWidget* parent = c.parent == "Form1" ? centralWidget() : widgets_.at(c.parent);
    const std::string name = c.name;
    const auto mouse = [this, name](MouseAction action, int x, int y, MouseButton button) {
      act([&] { form_->mouse(name, action, x, y, button); });
    };
    const auto clicked = [this, name] { act([&] { form_->click(name); }); };
    QWidget* widget = nullptr;
    switch (c.kind) {
      case ControlKind::SpeedButton: {
        auto* button = new QToolButton(parent);
        if (name == "SpeedButton1") {
          button->setIcon(overlayArrowIcon());
          button->setIconSize(QSize(16, 16));
          button->setCheckable(true);
        } else {
          button->setIcon(triangleIcon(name == "SpeedButton2"));
          button->setIconSize(QSize(8, 8));
        }
        button->setAutoRaise(false);
        connect(button, &QToolButton::clicked, this, clicked);
        widget = button;
        break;
      }
      case ControlKind::Panel:
        if (name == "Panel3") {
          widget = new ClickPanel(clicked, parent);
        } else {
          auto* panel = new QFrame(parent);
          panel->setFrameStyle(QFrame::Panel | (name == "Panel2" ? QFrame::Plain : QFrame::Raised));
          panel->setLineWidth(name == "Panel2" ? 0 : 1);
          widget = panel;
        }
        break;
      case ControlKind::Label:
        widget = new QLabel(parent);
        widget->setContentsMargins(0, labelTopRow, 0, 0);
        // A label's box may lie over the edit window: presses go to what lies beneath. The
        // group box still knows them for presses on a control (see GroupBox).
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
      case ControlKind::Button: {
        auto* button = new QPushButton(parent);
        connect(button, &QPushButton::clicked, this, clicked);
        widget = button;
        break;
      }
      case ControlKind::Image:
        widget = new ImageView(name == "Image1" ? form_->Image1Picture() : form_->Image2Picture(),
                               mouse, parent);
        break;
      case ControlKind::Bevel:
        widget = new BevelLine(parent);
        break;
      case ControlKind::GroupBox:
        widget = new GroupBox(text(c.caption), name == "GroupBox1" ? MouseHandler(mouse) : nullptr,
                              parent);
        break;
      case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(parent);
        radio->setStyle(compactStyle());
        // The logic decides which one is checked.
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::clicked, this, clicked);
        widget = radio;
        break;
      }
      case ControlKind::CheckBox: {
        auto* box = new QCheckBox(parent);
        box->setStyle(compactStyle());
        connect(box, &QCheckBox::clicked, this, clicked);
        widget = box;
        break;
      }
      case ControlKind::ScrollBar: {
        auto* bar = new ScrollBar(c.vertical ? Qt::Vertical : Qt::Horizontal, parent);
        bar->setRange(c.min, c.max);
        bar->setSingleStep(c.smallChange);
        bar->setPageStep(c.largeChange);
        connect(bar, &QScrollBar::valueChanged, this,
                [this, name](int value) { act([&] { form_->scroll(name, value); }); });
        if (name == "ScrollBar1") {
          connect(bar, &QScrollBar::sliderReleased, this,
                  [this, name] { act([&] { form_->release(name); }); });
        }
        widget = bar;
        break;
      }
      case ControlKind::UpDown:
        widget = new UpDown(
            c.vertical, [this, name](bool up) { act([&] { form_->upDown(name, up); }); }, parent);
        break;
      case ControlKind::SpinEdit: {
        auto* spin = new PointCountEdit(c.min, c.max, parent);
        connect(spin, &QSpinBox::textChanged, this, [this](const QString& value) {
          if (form_->SpinEdit1.text != value.toStdString())
            act([&] { form_->typeSpinText(value.toStdString()); });
        });
        widget = spin;
        break;
      }
    }
    widget->setObjectName(text(name));
    widget->setGeometry(c.left, c.top, c.width, c.height);
    // Containers pass the focus on to their controls; the mixing-file panel takes it itself.
    const bool container =
        c.kind == ControlKind::GroupBox ||
        (c.kind == ControlKind::Panel && dynamic_cast<ClickPanel*>(widget) == nullptr);
    widget->setFocusPolicy(c.tabOrder >= 0 && !container ? Qt::StrongFocus : Qt::NoFocus);
    if (c.showHint && !c.hint.empty()) widget->setToolTip(text(c.hint));
    widget->installEventFilter(this);
    widget->show();
    widgets_[name] = widget;
  }
}

void MainWindow::setTabOrder() {
  // Containers in their tab order, and inside each the controls by their tab numbers.
  std::vector<const Control*> containers, focusable;
  for (const Control& c : form_->controls.all()) {
    if (c.parent == "Form1" && c.tabOrder >= 0) containers.push_back(&c);
  }
  const auto byTab = [](const Control* a, const Control* b) { return a->tabOrder < b->tabOrder; };
  std::stable_sort(containers.begin(), containers.end(), byTab);
  for (const Control* container : containers) {
    std::vector<const Control*> inside;
    for (const Control& c : form_->controls.all())
      if (c.parent == container->name && c.tabOrder >= 0) inside.push_back(&c);
    std::stable_sort(inside.begin(), inside.end(), byTab);
    if (inside.empty()) inside.push_back(container);
    for (const Control* c : inside)
      if (widgets_.at(c->name)->focusPolicy() != Qt::NoFocus) focusable.push_back(c);
  }
  for (std::size_t i = 1; i < focusable.size(); ++i) {
    QWidget::setTabOrder(widgets_.at(focusable[i - 1]->name), widgets_.at(focusable[i]->name));
  }
}

void MainWindow::sync() {
  const QString caption = text(form_->Caption());
  if (windowTitle() != caption) setWindowTitle(caption);
  for (const Control& c : form_->controls.all()) syncControl(c, widgets_.at(c.name));
  for (const auto& [name, action] : actions_) action->setEnabled(form_->menuEnabled(name));
}

void MainWindow::syncControl(const Control& c, QWidget* widget) {
  const QSignalBlocker blocker(widget);
  if (widget->isVisibleTo(widget->parentWidget()) != c.visible) widget->setVisible(c.visible);
  switch (c.kind) {
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(widget);
      if (label->text() != text(c.caption)) {
        label->setText(text(c.caption));
        // Labels size themselves to their text from their left, top corner.
        label->resize(std::max(label->sizeHint().width(), 1), c.height + labelTopRow);
      }
      break;
    }
    case ControlKind::Button:
      static_cast<QPushButton*>(widget)->setText(text(c.caption));
      break;
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: {
      auto* button = static_cast<QAbstractButton*>(widget);
      if (button->text() != text(c.caption)) button->setText(text(c.caption));
      button->setChecked(c.checked);
      break;
    }
    case ControlKind::SpeedButton:
      static_cast<QToolButton*>(widget)->setChecked(c.down);
      break;
    case ControlKind::ScrollBar:
      static_cast<QScrollBar*>(widget)->setValue(c.position);
      break;
    case ControlKind::Panel:
      if (auto* panel = dynamic_cast<ClickPanel*>(widget)) {
        panel->setCaption(text(c.caption));
        // The caption is the file's name alone and may be cut: the tip tells the whole path.
        const std::string& path = form_->MixFileName;
        panel->setToolTip(path.empty() ? text(c.hint) : text(path));
      }
      break;
    case ControlKind::SpinEdit: {
      auto* spin = static_cast<PointCountEdit*>(widget);
      if (spin->text() != text(c.text)) spin->setFieldText(text(c.text));
      break;
    }
    case ControlKind::Image:
      widget->update();
      break;
    default:
      break;
  }
  if (c.kind != ControlKind::Label && c.kind != ControlKind::Image &&
      widget->geometry() != QRect(c.left, c.top, c.width, c.height)) {
    widget->setGeometry(c.left, c.top, c.width, c.height);
  }
}

void MainWindow::focusMoved(QWidget* now) {
  // Focus that leaves the window (a dialog, another program) is no exit of a control.
  if (now == nullptr || now->window() != this || closing_) return;
  for (QWidget* w = now; w != nullptr && w != this; w = w->parentWidget()) {
    const std::string name = w->objectName().toStdString();
    if (form_->controls.find(name) != nullptr) {
      if (form_->focusedControl() != name) act([&] { form_->focusChanged(name); });
      return;
    }
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) return event->accept();
  if (!form_->FormCloseQuery()) {
    sync();
    return event->ignore();
  }
  closing_ = true;
  form_->FormClose();
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  // The name's bytes as the URL carries them: a name that is no UTF-8 stays the same.
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile())
      paths.push_back(
          QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
  if (paths.empty()) return;
  event->acceptProposedAction();
  activateWindow();
  raise();
  act([&] { form_->WMDropFiles(paths); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched) != nullptr &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    // F1 on a highlighted menu item shows that item's topic.
    auto* menu = static_cast<QMenu*>(watched);
    const std::string item =
        menu->activeAction() ? menu->activeAction()->objectName().toStdString() : std::string();
    menu->close();
    act([&] { form_->helpRequested(item); });
    return true;
  }
  if (event->type() == QEvent::QueryWhatsThis) {
    // The pointer shows help where a control has a topic of its own or by its container.
    event->setAccepted(form_->helpTopicFor(watched->objectName().toStdString()) != 0);
    return true;
  }
  if (event->type() == QEvent::WhatsThis) {
    // Help asked on a control: its topic by the nearest enclosing number. The question is
    // answered, so the pointer's help mode ends here.
    QWhatsThis::leaveWhatsThisMode();
    act([&] { form_->controlHelpRequested(watched->objectName().toStdString()); });
    return true;
  }
  if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched) != nullptr) {
    // Return and Enter press the focused button, as Space does.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      static_cast<QPushButton*>(watched)->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace marivel
