// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/Widgets.h"

#include <QBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace marivel {

namespace {

// Small widgets that draw or catch input and hand it to callbacks. Mouse events of ImageView and
// GroupBox pass through forward, which turns them into the program's own action, position and
// button; ImageView offers keys to the handler from setKeys. ClickPanel and UpDown report just a
// click or a step, and PointCountEdit keeps the range that can be typed apart from the one its
// arrows reach.
MouseButton buttonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::None;
  }
}

// Positions are relative to the widget and rounded, so 10.6 arrives as 11. A move carries no
// button even during a drag, so the handler has to remember the press.
void forward(const MouseHandler& handler, MouseAction action, QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  handler(action, p.x(), p.y(),
          action == MouseAction::Move ? MouseButton::None : buttonOf(event->button()));
}

}  // namespace

ImageView::ImageView(const RgbImage& image, MouseHandler onMouse, QWidget* parent)
    : QWidget(parent), image_(image), onMouse_(std::move(onMouse)) {
  // Qt no longer clears the background before painting, so the picture has to cover the whole
  // widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves arrive without a button held too: a drag may have begun elsewhere.
  setMouseTracking(true);
}

void ImageView::paintEvent(QPaintEvent*) {
  // The QImage borrows the pixels without copying them, so they must stay in place until the
  // drawing is done. A pixel takes four bytes: a row of 400 is 1600 bytes long.
  const QImage picture(reinterpret_cast<const uchar*>(image_.pixels()), image_.width(),
                       image_.height(), image_.width() * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(0, 0, picture);
  if (!marker_) return;
  if (const std::optional<QPoint> at = marker_()) {
    // A square around the point in a colour the picture never uses.
    painter.setPen(QColor(255, 255, 0));
    // A one-pixel outline reaches one pixel beyond its given size: around x = 20 it runs from 17
    // to 23, with the point in the centre.
    painter.drawRect(at->x() - 3, at->y() - 3, 6, 6);
  }
}

void ImageView::setKeys(KeyHandler onKey, MarkerSource marker) {
  onKey_ = std::move(onKey);
  marker_ = std::move(marker);
}

void ImageView::keyPressEvent(QKeyEvent* event) {
  // A key the handler does not use goes to QWidget, which ignores it so that the parent gets it.
  if (onKey_ && onKey_(*event)) return event->accept();
  QWidget::keyPressEvent(event);
}

void ImageView::mousePressEvent(QMouseEvent* event) { forward(onMouse_, MouseAction::Down, event); }
void ImageView::mouseMoveEvent(QMouseEvent* event) { forward(onMouse_, MouseAction::Move, event); }
void ImageView::mouseReleaseEvent(QMouseEvent* event) { forward(onMouse_, MouseAction::Up, event); }

GroupBox::GroupBox(const QString& title, MouseHandler onMouse, QWidget* parent)
    : QGroupBox(title, parent), onMouse_(std::move(onMouse)) {}

void GroupBox::mousePressEvent(QMouseEvent* event) {
  // The handler may be empty here, whereas ImageView calls its own without a test.
  if (onMouse_) forward(onMouse_, MouseAction::Down, event);
  QGroupBox::mousePressEvent(event);
}

void GroupBox::mouseReleaseEvent(QMouseEvent* event) {
  if (onMouse_) forward(onMouse_, MouseAction::Up, event);
  QGroupBox::mouseReleaseEvent(event);
}

BevelLine::BevelLine(QWidget* parent) : QWidget(parent) {}

void BevelLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 0, 0, height() - 1);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(1, 0, 1, height() - 1);
}

// Accepting the press keeps it from passing on to the parent, which could take it as a click of
// its own.
void BevelLine::mousePressEvent(QMouseEvent* event) { event->accept(); }

ClickPanel::ClickPanel(std::function<void()> onClick, QWidget* parent)
    : QFrame(parent), label_(new QLabel(this)), onClick_(std::move(onClick)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  label_->setAlignment(Qt::AlignCenter);
  layout->addWidget(label_);
}

void ClickPanel::setCaption(const QString& caption) { label_->setText(caption); }

void ClickPanel::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
  // letting go outside the panel cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
}

UpDown::UpDown(bool vertical, std::function<void(bool up)> onStep, QWidget* parent)
    : QWidget(parent) {
  QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                : static_cast<QBoxLayout*>(new QHBoxLayout(this));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Vertical: the upper arrow increases. Horizontal: the right arrow increases.
  const bool firstIncreases = vertical;
  for (int i = 0; i < 2; ++i) {
    // Vertical: i = 0, the up arrow, increases. Horizontal: i = 0, the left arrow, does not, and i
    // = 1, the right one, does.
    const bool increases = (i == 0) == firstIncreases;
    auto* arrow = new QToolButton(this);
    arrow->setArrowType(vertical ? (i == 0 ? Qt::UpArrow : Qt::DownArrow)
                                 : (i == 0 ? Qt::LeftArrow : Qt::RightArrow));
    // A held arrow repeats its clicked signal, so onStep runs once for each repeat.
    arrow->setAutoRepeat(true);
    // Without focus of their own, the arrows leave it with the control being edited.
    arrow->setFocusPolicy(Qt::NoFocus);
    // Ignoring the size hints lets the two arrows share whatever space the widget has, however
    // small.
    arrow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QObject::connect(arrow, &QToolButton::clicked, this,
                     [onStep, increases] { onStep(increases); });
    layout->addWidget(arrow);
  }
}

PointCountEdit::PointCountEdit(int stepMin, int stepMax, QWidget* parent)
    : QSpinBox(parent), stepMin_(stepMin), stepMax_(stepMax) {
  // Any value of up to three digits can be typed; leaving the field limits it.
  setRange(0, 999);
  lineEdit()->setMaxLength(3);
}

void PointCountEdit::stepBy(int steps) {
  // A typed value may lie outside the step limits, and a step then lands on the nearer one: with
  // limits 2 to 100, one step down from 500 gives 100.
  setValue(std::clamp(value() + steps, stepMin_, stepMax_));
}

// Writes to the field directly and not through setValue, so it can also hold text that is no
// number, such as an empty one.
void PointCountEdit::setFieldText(const QString& text) { lineEdit()->setText(text); }

// An arrow works only while the value can move its way: with a lower limit of 2 and 0 typed, only
// up is enabled.
QAbstractSpinBox::StepEnabled PointCountEdit::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (value() < stepMax_) enabled |= StepUpEnabled;
  if (value() > stepMin_) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace marivel
