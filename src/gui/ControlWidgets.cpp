// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/ControlWidgets.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "gui/AccessibleRadioButton.h"
#include "gui/AccessibleValue.h"
#include "gui/CaptionLabel.h"
#include "gui/Pictures.h"
#include "gui/Widgets.h"

namespace marivel {

namespace {

// Builds one Qt widget for each entry of the logic's control table and carries events and state
// between the two. A user event runs a call on the form inside act_, with the control's name; sync
// goes the other way and copies the control's fields into its widget. The constructor makes the
// widgets and fixes the tab order, and the later lookups rely on the map it filled. Widgets are
// cast back by control kind alone, so create and showContent have to agree on the class made for
// each kind.
QString text(const std::string& s) { return QString::fromStdString(s); }

// Small check and radio indicators, as the designed look has, so that the designed captions
// fit beside them.
class CompactIndicatorStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    // Both sides of both indicators get 11 pixels and the gap before the caption 2; other metrics
    // go on to the base style.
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

// The point cursor's keys of the edit window.
std::optional<CursorKey> cursorKeyOf(const QKeyEvent& event) {
  const bool shift = event.modifiers() & Qt::ShiftModifier;
  // Qt sets the keypad flag for arrow keys of the numeric pad, so it is let through. With Ctrl,
  // Alt or Meta held the key is none of the cursor's and the caller leaves it unhandled.
  if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left:
      return CursorKey::Previous;
    case Qt::Key_Right:
      return CursorKey::Next;
    case Qt::Key_Home:
      return CursorKey::First;
    case Qt::Key_End:
      return CursorKey::Last;
    case Qt::Key_Up:
      // Shift picks the ten variant for Up and Down; with the other keys it is accepted and
      // changes nothing.
      return shift ? CursorKey::RaiseTen : CursorKey::Raise;
    case Qt::Key_Down:
      return shift ? CursorKey::LowerTen : CursorKey::Lower;
    case Qt::Key_PageUp:
      return CursorKey::Top;
    case Qt::Key_PageDown:
      return CursorKey::Bottom;
    default:
      return std::nullopt;
  }
}

// The overview's marker keys, by the names the logic gives them ("ctrl+shift+Left").
std::optional<MarkerKey> markerKeyOf(const QKeyEvent& event) {
  // Without the keypad flag, Left on the numeric pad gets the same name as the arrow key.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) return std::nullopt;
  const char* name = nullptr;
  switch (event.key()) {
    case Qt::Key_Left:
      name = "Left";
      break;
    case Qt::Key_Right:
      name = "Right";
      break;
    case Qt::Key_Home:
      name = "Home";
      break;
    case Qt::Key_End:
      name = "End";
      break;
    default:
      return std::nullopt;
  }
  // The prefixes have a fixed order, ctrl before shift: both modifiers with Home give
  // "ctrl+shift+Home", no modifier gives plain "Home".
  std::string named = std::string(modifiers & Qt::ControlModifier ? "ctrl+" : "") +
                      (modifiers & Qt::ShiftModifier ? "shift+" : "") + name;
  return markerKeyNamed(named);
}

}  // namespace

ControlWidgets::ControlWidgets(MainForm& form, QWidget* clientArea, QObject* filter, Act act)
    : form_(form), clientArea_(clientArea), act_(std::move(act)) {
  for (const Control& c : form_.controls().all()) {
    // Form1 stands for the client area. Another parent has to come before its children in the
    // table: at throws when the container's widget is not in the map yet.
    QWidget* parent = c.parent == "Form1" ? clientArea_ : widgets_.at(c.parent);
    QWidget* widget = create(c, parent);
    widget->setObjectName(text(c.name));
    widget->setGeometry(c.left, c.top, c.width, c.height);
    widget->setFocusPolicy(focusPolicyOf(c));
    widget->installEventFilter(filter);
    // Shown whatever c.visible says; the first sync hides the controls that start hidden.
    widget->show();
    widgets_[c.name] = widget;
  }
  // Comes after the loop because it looks up widgets of the whole table in the map.
  setTabOrder();
}

QWidget* ControlWidgets::widget(const std::string& id) const {
  const auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

QWidget* ControlWidgets::create(const Control& c, QWidget* parent) {
  // The handlers below outlive this call, so they hold their own copy of the name.
  const std::string name = c.name;
  const auto mouse = [this, name](MouseAction action, int x, int y, MouseButton button) {
    act_([&] { form_.mouse(name, action, x, y, button); });
  };
  const auto clicked = [this, name] { act_([&] { form_.click(name); }); };
  switch (c.kind) {
    case ControlKind::SpeedButton:
    case ControlKind::Button:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      return createButton(c, parent);
    case ControlKind::ClickablePanel:
      return new ClickPanel(clicked, text(c.placeholder), parent);
    case ControlKind::Panel: {
      auto* panel = new QFrame(parent);
      panel->setFrameStyle(QFrame::Panel | (c.raised ? QFrame::Raised : QFrame::Plain));
      panel->setLineWidth(c.raised ? 1 : 0);
      return panel;
    }
    case ControlKind::Label:
      return new CaptionLabel(parent);
    case ControlKind::EditWindow:
      return createEditWindow(name, mouse, parent);
    case ControlKind::Overview:
      return createOverview(mouse, parent);
    case ControlKind::Bevel:
      return new BevelLine(parent);
    case ControlKind::GroupBox:
      return new GroupBox(text(c.caption), mouse, parent);
    case ControlKind::ScrollBar:
      return createScrollBar(c, parent);
    case ControlKind::UpDown: {
      const ArrowNames names = upDownArrowNames(c);
      return new UpDown(
          c.vertical, text(names.up), text(names.down),
          [this, name](bool up) { act_([&] { form_.upDown(name, up); }); }, parent);
    }
    case ControlKind::SpinEdit: {
      auto* spin = new PointCountEdit(c.min, c.max, parent);
      // The handler keeps a pointer to the control itself, to compare with its present text, so
      // the control must keep its address as long as the widget lives. Text that the logic already
      // holds is not sent to it again.
      QObject::connect(spin, &QSpinBox::textChanged, clientArea_,
                       [this, field = &c](const QString& value) {
                         if (field->text != value.toStdString())
                           act_([&] { form_.typePointCount(value.toStdString()); });
                       });
      return spin;
    }
  }
  // A kind without a case above still gets a widget, so that the lookups with at find an entry for
  // it.
  return new QWidget(parent);
}

Qt::FocusPolicy ControlWidgets::focusPolicyOf(const Control& c) {
  // Containers pass the focus on to their controls; a clickable panel takes it itself.
  const bool container = c.kind == ControlKind::GroupBox || c.kind == ControlKind::Panel;
  // A negative tab number keeps a control out of the focus altogether, by Tab and by mouse.
  if (c.tabOrder < 0 || container) return Qt::NoFocus;
  // A press in the edit window draws and gives the focus to Test, one on the overview or
  // the overlay switch leaves the focus where it was: only Tab reaches them.
  const bool tabOnly = c.kind == ControlKind::EditWindow || c.kind == ControlKind::Overview ||
                       c.kind == ControlKind::SpeedButton;
  return tabOnly ? Qt::TabFocus : Qt::StrongFocus;
}

QWidget* ControlWidgets::createEditWindow(const std::string& name, const MouseHandler& mouse,
                                          QWidget* parent) {
  auto* view = new ImageView(
      form_.curveEditor().picture(), mouse,
      [this, name] { act_([&] { form_.pointerLeft(name); }); }, parent);
  view->setKeys(
      [this, view, name](const QKeyEvent& event) {
        // Returning false tells the view that the key was not used; true follows once the form has
        // had it.
        const std::optional<CursorKey> key = cursorKeyOf(event);
        if (!key) return false;
        act_([&] { form_.key(name, *key); });
        // The selected point and its value beside the marker.
        const CursorMarker at = form_.curveEditor().cursorMarker();
        // Relies on act_ having run the action and shown the new state by now: the marker's place
        // and the tool tip's text are then both those after the key.
        QToolTip::showText(view->mapToGlobal(QPoint(at.x + 8, at.y + 8)), view->toolTip(), view);
        return true;
      },
      [this]() -> std::optional<QPoint> {
        const CurveEditor& editor = form_.curveEditor();
        if (!editor.cursorShown()) return std::nullopt;
        const CursorMarker at = editor.cursorMarker();
        return QPoint(at.x, at.y);
      });
  // A slider with a write function lets assistive technology set the selected point. The number it
  // sends is rounded to the nearest whole one, so 41.6 becomes 42.
  exposeValue(view, QAccessible::Slider,
              {[this] { return form_.editWindowValue(); },
               [this](double value) {
                 act_([&] { form_.setSelectedPointValue(int(std::lround(value))); });
               }});
  return view;
}

QWidget* ControlWidgets::createOverview(const MouseHandler& mouse, QWidget* parent) {
  auto* view = new ImageView(form_.overview().picture(), mouse, nullptr, parent);
  // The empty write function makes the value read only; the markers are moved by mouse and keys
  // instead.
  exposeValue(view, QAccessible::Graphic, {[this] { return form_.overviewValue(); }, {}});
  view->setKeys(
      [this](const QKeyEvent& event) {
        const std::optional<MarkerKey> key = markerKeyOf(event);
        if (!key) return false;
        // This method is not given the control's name, so the keys go to the form under a fixed
        // one, while the mouse handler uses the name from the table.
        act_([&] { form_.key("Image1", *key); });
        return true;
      },
      nullptr);
  // The window shades the selection; the logic's picture stays the designed one.
  view->setShade([this] {
    // Read from the markers each time the shade is asked for, so nothing has to be passed on when
    // they move.
    return std::optional(std::pair(form_.markers().leftColumn(), form_.markers().rightColumn()));
  });
  view->showFocus();
  return view;
}

QWidget* ControlWidgets::createButton(const Control& c, QWidget* parent) {
  const std::string name = c.name;
  const auto clicked = [this, name] { act_([&] { form_.click(name); }); };
  QAbstractButton* button = nullptr;
  if (c.kind == ControlKind::SpeedButton) {
    auto* tool = new QToolButton(parent);
    // A tool button that is not checkable ignores setChecked, so showContent can call it for speed
    // buttons of both sorts.
    tool->setCheckable(c.toggles);
    switch (c.glyph) {
      case ButtonGlyph::OverlayArrow:
        tool->setIcon(overlayArrowIcon());
        tool->setIconSize(QSize(16, 16));
        break;
      case ButtonGlyph::TriangleLeft:
      case ButtonGlyph::TriangleRight:
        tool->setIcon(triangleIcon(c.glyph == ButtonGlyph::TriangleRight));
        tool->setIconSize(QSize(8, 8));
        break;
      // FitPeriod is drawn on push buttons, further down; a speed button with it gets no icon.
      case ButtonGlyph::None:
      case ButtonGlyph::FitPeriod:
        break;
    }
    tool->setAutoRaise(false);
    button = tool;
  } else if (c.kind == ControlKind::Button) {
    button = new QPushButton(parent);
    if (c.glyph == ButtonGlyph::FitPeriod) {
      button->setIcon(fitPeriodIcon());
      button->setIconSize(QSize(11, 7));
    }
  } else if (c.kind == ControlKind::RadioButton) {
    auto* radio = new QRadioButton(parent);
    // The logic decides which one is checked.
    exposeAsRadioButton(radio);
    button = radio;
  } else {
    button = new QCheckBox(parent);
  }
  if (c.kind == ControlKind::RadioButton || c.kind == ControlKind::CheckBox)
    button->setStyle(compactStyle());
  // Qt sends clicked for a press but not for setChecked, so showing a state does not come back as
  // a click. The client area as context ends the connection when it is destroyed.
  QObject::connect(button, &QAbstractButton::clicked, clientArea_, clicked);
  return button;
}

QWidget* ControlWidgets::createScrollBar(const Control& c, QWidget* parent) {
  const std::string name = c.name;
  auto* bar = new ScrollBar(c.vertical ? Qt::Vertical : Qt::Horizontal, parent);
  // The range is set before the signals are connected: setRange may move the value into the range,
  // which would otherwise reach the logic as a scroll by the user.
  bar->setRange(c.min, c.max);
  bar->setSingleStep(c.smallChange);
  bar->setPageStep(c.largeChange);
  QObject::connect(bar, &QScrollBar::valueChanged, clientArea_,
                   [this, name](int value) { act_([&] { form_.scroll(name, value); }); });
  // The end of a drag is reported apart, since valueChanged tells of moves but not of the slider
  // being let go.
  QObject::connect(bar, &QScrollBar::sliderReleased, clientArea_,
                   [this, name] { act_([&] { form_.release(name); }); });
  return bar;
}

// Flattens two levels, the form's direct children and the controls inside them, into one list,
// then links neighbours in it. The sorts are stable, so controls with equal tab numbers keep the
// table's order.
void ControlWidgets::setTabOrder() {
  // Containers in their tab order, and inside each the controls by their tab numbers.
  std::vector<const Control*> containers, focusable;
  for (const Control& c : form_.controls().all()) {
    if (c.parent == "Form1" && c.tabOrder >= 0) containers.push_back(&c);
  }
  const auto byTab = [](const Control* a, const Control* b) { return a->tabOrder < b->tabOrder; };
  std::stable_sort(containers.begin(), containers.end(), byTab);
  for (const Control* container : containers) {
    std::vector<const Control*> inside;
    for (const Control& c : form_.controls().all())
      if (c.parent == container->name && c.tabOrder >= 0) inside.push_back(&c);
    std::stable_sort(inside.begin(), inside.end(), byTab);
    // With nothing to tab to inside, the container stands for itself, as a clickable panel
    // directly on the form does. A group box or plain panel drops out again by its NoFocus policy
    // below.
    if (inside.empty()) inside.push_back(container);
    for (const Control* c : inside)
      if (widgets_.at(c->name)->focusPolicy() != Qt::NoFocus) focusable.push_back(c);
  }
  // For A, B, C this links A to B and then B to C; each call puts the second right after the
  // first, so the pairs have to go from front to back. A list of none or one needs no link.
  for (std::size_t i = 1; i < focusable.size(); ++i) {
    QWidget::setTabOrder(widgets_.at(focusable[i - 1]->name), widgets_.at(focusable[i]->name));
  }
}

void ControlWidgets::sync() {
  for (const Control& c : form_.controls().all()) syncControl(c, widgets_.at(c.name));
}

void ControlWidgets::syncControl(const Control& c, QWidget* widget) {
  // Setting a scroll bar's value or the spin field's text would otherwise signal a change, and
  // showing the state would start another action through act_.
  const QSignalBlocker blocker(widget);
  // isVisibleTo tells whether the widget would show if its parent did. isVisible is false for
  // every child of a hidden window and would not compare with the control's own flag.
  if (widget->isVisibleTo(widget->parentWidget()) != c.visible) widget->setVisible(c.visible);
  showContent(c, widget);
  // A mix file's path replaces this tip on a clickable panel, even where showHint is off.
  QString tip = c.showHint ? text(c.hint) : QString();
  // The mixing panel's caption is the file's name alone and may be cut: the tip tells the
  // whole path.
  if (const std::string& path = form_.editModes().mixFile();
      c.kind == ControlKind::ClickablePanel && !path.empty())
    tip = text(path);
  if (widget->toolTip() != tip) widget->setToolTip(tip);
  const QString name = text(accessibleName(c)), description = text(accessibleDescription(c));
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
  if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
  // A label has just sized itself to its caption in showContent, and the designed size would undo
  // that. The two picture widgets keep the geometry they got when they were made.
  if (c.kind != ControlKind::Label && c.kind != ControlKind::Overview &&
      c.kind != ControlKind::EditWindow &&
      widget->geometry() != QRect(c.left, c.top, c.width, c.height)) {
    widget->setGeometry(c.left, c.top, c.width, c.height);
  }
}

void ControlWidgets::showContent(const Control& c, QWidget* widget) {
  switch (c.kind) {
    case ControlKind::Label:
      // The label finds its room in the table, not from the widgets, so it does not matter which
      // neighbours have been synced already.
      static_cast<CaptionLabel*>(widget)->showCaption(c, form_.controls());
      break;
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
    case ControlKind::ClickablePanel:
      static_cast<ClickPanel*>(widget)->setCaption(text(c.caption));
      break;
    case ControlKind::SpinEdit: {
      auto* spin = static_cast<PointCountEdit*>(widget);
      // While the user types, the logic usually holds the same text already, and the field is left
      // alone.
      if (spin->text() != text(c.text)) spin->setFieldText(text(c.text));
      break;
    }
    case ControlKind::Overview:
    case ControlKind::EditWindow:
      // The play cursor is drawn on the overview; the edit window is always given none.
      static_cast<ImageView*>(widget)->setCursorColumn(
          c.kind == ControlKind::Overview ? form_.playCursor().column() : std::nullopt);
      widget->update();
      announceValue(widget);
      break;
    // Panels, bevels, group boxes and up-down arrows end here: what they show was set when they
    // were made.
    default:
      break;
  }
}

// Made for the first radio button or check box and shared by the rest. A widget does not own the
// style set on it, so the client area becomes its parent and deletes it. Made from a name, the
// proxy gets a base style of its own and does not take over the application's.
QStyle* ControlWidgets::compactStyle() {
  if (compactStyle_ == nullptr) {
    compactStyle_ = new CompactIndicatorStyle(QApplication::style()->name());
    compactStyle_->setParent(clientArea_);
  }
  return compactStyle_;
}

}  // namespace marivel
