// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/Widgets.h"

#include <qdrawutil.h>

#include <QBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <optional>

namespace marivel {

namespace {

// Draws the window's own controls and turns Qt's mouse and key events into calls of the functions
// handed to their constructors or setters. Mouse events are reduced to an action, a point in the
// control's own coordinates and a button, while clicks and steps arrive as plain calls. The
// controls keep little state, mainly what to draw and whether a press began on them, and ask for a
// repaint when it changes. Several share a focus frame, a child laid over the control that watches
// its events.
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

// A move carries no button, even during a drag, so a handler has to remember which press began it.
// The handler is called without a test; GroupBox, where it may be empty, tests first.
void forward(const MouseHandler& handler, MouseAction action, QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  handler(action, p.x(), p.y(),
          action == MouseAction::Move ? MouseButton::None : buttonOf(event->button()));
}

// A frame over a control, drawn while the control has the focus, as the style draws the focus
// of a button. Scroll bars, the up-downs' arrows and panels draw none of their own.
class FocusFrame final : public QWidget {
 public:
  // The control is the parent and so deletes the frame; callers need not keep the pointer.
  explicit FocusFrame(QWidget* control) : QWidget(control) {
    // The frame covers the whole control, so without this it would take the clicks meant for what
    // lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
  }

 protected:
  // Follows the control's size and stays above its other children. It returns false throughout, so
  // the control still gets each event it watches.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Show:
        setGeometry(parentWidget()->rect());
        raise();
        break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        // The frame is shown or dropped by the repaint, which asks for the focus as it is by then.
        update();
        break;
      default:
        break;
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    if (!parentWidget()->hasFocus()) return;
    QStyleOptionFocusRect option;
    option.initFrom(parentWidget());
    option.rect = rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = palette().color(QPalette::Window);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
};

}  // namespace

// An alpha of 72 out of 255, about 28 %, lets the picture show through.
QColor selectionShade() { return QColor(96, 160, 255, 72); }

ImageView::ImageView(const RgbImage& image, MouseHandler onMouse, std::function<void()> onLeave,
                     QWidget* parent)
    : QWidget(parent), image_(image), onMouse_(std::move(onMouse)), onLeave_(std::move(onLeave)) {
  // Qt then does not clear the background before a paint, so the picture is expected to cover the
  // widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves arrive without a button held too: a drag may have begun elsewhere.
  setMouseTracking(true);
}

void ImageView::paintEvent(QPaintEvent*) {
  // The QImage wraps the pixels without copying them, so they must stay in place until the paint
  // is done. Rows are packed at four bytes a pixel: a picture 640 wide has rows of 2560 bytes.
  const QImage picture(reinterpret_cast<const uchar*>(image_.pixels()), image_.width(),
                       image_.height(), image_.width() * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(0, 0, picture);
  // Both columns belong to the selection, hence the + 1: from 10 to 12 is three columns wide.
  // Drawn over the picture but under the focus, cursor and marker.
  if (const std::optional<std::pair<int, int>> shaded = shade_ ? shade_() : std::nullopt)
    painter.fillRect(shaded->first, 0, shaded->second - shaded->first + 1, height(),
                     selectionShade());
  if (focusShown_ && hasFocus()) {
    // Dots of both the lightest and the darkest colour: they show over any picture, in
    // every style.
    for (const auto& [colour, offset] : {std::pair(Qt::white, 0), std::pair(Qt::black, 1)}) {
      QPen dots(colour, 1, Qt::CustomDashLine);
      dots.setDashPattern({1, 1});
      // Shifted by one, the black dots fall into the gaps between the white ones.
      dots.setDashOffset(offset);
      painter.setPen(dots);
      // An outline reaches one pixel beyond the rectangle's width, hence -2 on the far sides: in a
      // view 100 wide it runs from x = 1 to 98, one pixel in at both ends.
      painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
  }
  if (cursor_) {
    // A thin line that shows on the dark overview and on its bright bars alike.
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(*cursor_, 0, *cursor_, height() - 1);
  }
  if (!marker_) return;
  if (const std::optional<QPoint> at = marker_()) {
    // A square around the point in a colour the picture never uses.
    painter.setPen(QColor(255, 255, 0));
    // Seven pixels across, for the same reason: around x = 10 it runs from 7 to 13.
    painter.drawRect(at->x() - 3, at->y() - 3, 6, 6);
  }
}

// Replaces both functions; an empty one turns its part off. No repaint is asked for here, so a new
// marker shows at the next one.
void ImageView::setKeys(KeyHandler onKey, MarkerSource marker) {
  onKey_ = std::move(onKey);
  marker_ = std::move(marker);
}

void ImageView::keyPressEvent(QKeyEvent* event) {
  // The handler answers whether it used the key; one it did not use goes on to QWidget and so to
  // the parent.
  if (onKey_ && onKey_(*event)) return event->accept();
  QWidget::keyPressEvent(event);
}

// Only permits the dots; they appear at the next paint while the view has the focus.
void ImageView::showFocus() { focusShown_ = true; }

void ImageView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ImageView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ImageView::setCursorColumn(std::optional<int> column) {
  // An unchanged column costs no repaint, so this can be called as often as the position is read.
  if (column == cursor_) return;
  cursor_ = column;
  update();
}

void ImageView::leaveEvent(QEvent*) {
  if (onLeave_) onLeave_();
}

void ImageView::mousePressEvent(QMouseEvent* event) { forward(onMouse_, MouseAction::Down, event); }
void ImageView::mouseMoveEvent(QMouseEvent* event) { forward(onMouse_, MouseAction::Move, event); }
void ImageView::mouseReleaseEvent(QMouseEvent* event) { forward(onMouse_, MouseAction::Up, event); }

GroupBox::GroupBox(const QString& title, MouseHandler onMouse, QWidget* parent)
    : QGroupBox(title, parent), onMouse_(std::move(onMouse)) {}

// Presses that a control passed on (a disabled one, say) or that fell on a label arrive here
// too; they are not on the box's own surface.
bool GroupBox::isOwnSurface(QPoint point) const {
  // Direct children are enough, as whatever they hold is drawn within them; their geometry is in
  // the box's coordinates, as the point is. Hidden ones do not count.
  for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisible() && child->geometry().contains(point)) return false;
  return true;
}

// The text starts at x = 8 with a gap of 2 on either side: a title 40 wide gives a rectangle from
// x = 6, 44 wide.
QRect GroupBox::titleRect() const {
  const QFontMetrics metrics(font());
  constexpr int left = 8, gap = 2;
  return {left - gap, 0, metrics.horizontalAdvance(title()) + 2 * gap, metrics.height()};
}

void GroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect label = titleRect();
  // The frame's top edge runs through the middle of the title: with a title 16 high it lies at y =
  // 8. The title's background is filled after the frame, to break the line behind the text.
  const QRect frame = rect().adjusted(0, label.height() / 2, 0, 0);
  qDrawShadeRect(&painter, frame, palette(), true, 1);
  painter.fillRect(label, palette().window());
  style()->drawItemText(&painter, label, Qt::AlignCenter, palette(), isEnabled(), title());
}

void GroupBox::mousePressEvent(QMouseEvent* event) {
  // Remembered until the release, so that the handler gets an Up for a Down it was given, even
  // when the pointer has since moved over a child, and none for a press that began on one.
  pressedOnSurface_ = onMouse_ && isOwnSurface(event->position().toPoint());
  if (pressedOnSurface_) forward(onMouse_, MouseAction::Down, event);
  QGroupBox::mousePressEvent(event);
}

void GroupBox::mouseReleaseEvent(QMouseEvent* event) {
  if (pressedOnSurface_) forward(onMouse_, MouseAction::Up, event);
  pressedOnSurface_ = false;
  QGroupBox::mouseReleaseEvent(event);
}

BevelLine::BevelLine(QWidget* parent) : QWidget(parent) {}

// A light column beside a dark one gives the look of an edge; the line needs a width of two
// pixels.
void BevelLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 0, 0, height() - 1);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(1, 0, 1, height() - 1);
}

// Keeps a press on the line from passing on to the parent.
void BevelLine::mousePressEvent(QMouseEvent* event) { event->accept(); }

namespace {
constexpr int captionMargin = 2;
}

// The frame style and margins are set before showCaption(), which measures the room they leave.
// The focus frame is made after the label and so lies above it.
ClickPanel::ClickPanel(std::function<void()> onClick, const QString& placeholder, QWidget* parent)
    : QFrame(parent),
      label_(new QLabel(this)),
      placeholder_(placeholder),
      onClick_(std::move(onClick)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(captionMargin, 0, captionMargin, 0);
  label_->setAlignment(Qt::AlignCenter);
  label_->setTextFormat(Qt::PlainText);
  // The label must not ask the panel to grow with a long caption.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(label_);
  new FocusFrame(this);
  showCaption();
}

void ClickPanel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  showCaption();
}

// The text as drawn: it may be shortened, or be the placeholder when no caption is set.
QString ClickPanel::shownCaption() const { return label_->text(); }

void ClickPanel::showCaption() {
  // The label's room is worked out from the panel, as the layout may not have resized the label
  // yet: contents 100 wide leave 96 for the text.
  const int room = contentsRect().width() - 2 * captionMargin;
  const bool empty = caption_.isEmpty();
  label_->setForegroundRole(empty ? QPalette::PlaceholderText : QPalette::WindowText);
  label_->setText(
      label_->fontMetrics().elidedText(empty ? placeholder_ : caption_, Qt::ElideRight, room));
}

void ClickPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // caption_ keeps the full text, so a wider panel can show again what a narrower one cut.
  showCaption();
}

// Accepted so that the press stays here and its release comes to this panel; the click itself
// waits for that release.
void ClickPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClickPanel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
    return QFrame::keyPressEvent(event);
  event->accept();
  onClick_();
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event) {
  // Sliding off the panel before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
  new FocusFrame(this);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
  // Maps both pairs of arrow keys whatever the bar's orientation: Right and Down add a step, Left
  // and Up take one off. None means a key left to QScrollBar.
  const auto step = [&]() -> std::optional<SliderAction> {
    switch (event->key()) {
      case Qt::Key_Right:
      case Qt::Key_Down:
        return SliderSingleStepAdd;
      case Qt::Key_Left:
      case Qt::Key_Up:
        return SliderSingleStepSub;
      case Qt::Key_PageDown:
        return SliderPageStepAdd;
      case Qt::Key_PageUp:
        return SliderPageStepSub;
      case Qt::Key_Home:
        return SliderToMinimum;
      case Qt::Key_End:
        return SliderToMaximum;
      default:
        return std::nullopt;
    }
  }();
  if (!step) return QScrollBar::keyPressEvent(event);
  // Goes through the slider's own action, so the value stays in its range and the bar's signals
  // are sent as for a click on it.
  triggerAction(*step);
  event->accept();
}

UpDown::UpDown(bool vertical, const QString& upName, const QString& downName,
               std::function<void(bool up)> onStep, QWidget* parent)
    : QWidget(parent), vertical_(vertical), onStep_(std::move(onStep)) {
  QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                : static_cast<QBoxLayout*>(new QHBoxLayout(this));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Vertical: the upper arrow increases. Horizontal: the right arrow increases.
  const bool firstIncreases = vertical;
  for (int i = 0; i < 2; ++i) {
    // Vertical: i = 0 is the up arrow and increases. Horizontal: i = 0 is the left arrow and
    // decreases, so it gets downName.
    const bool increases = (i == 0) == firstIncreases;
    auto* arrow = new QToolButton(this);
    arrow->setArrowType(vertical ? (i == 0 ? Qt::UpArrow : Qt::DownArrow)
                                 : (i == 0 ? Qt::LeftArrow : Qt::RightArrow));
    // A held arrow sends clicked again and again, and each one is a step.
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    // The arrows ask for no size of their own and share evenly whatever the control is given.
    arrow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    arrow->setAccessibleName(increases ? upName : downName);
    QObject::connect(arrow, &QToolButton::clicked, this, [this, increases] { onStep_(increases); });
    layout->addWidget(arrow);
  }
  new FocusFrame(this);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
  // Only the keys along the control's own direction step it; the others go on to the parent.
  const int increase = vertical_ ? Qt::Key_Up : Qt::Key_Right;
  const int decrease = vertical_ ? Qt::Key_Down : Qt::Key_Left;
  if (event->key() != increase && event->key() != decrease) return QWidget::keyPressEvent(event);
  onStep_(event->key() == increase);
  event->accept();
}

PointCountEdit::PointCountEdit(int stepMin, int stepMax, QWidget* parent)
    : QSpinBox(parent), stepMin_(stepMin), stepMax_(stepMax) {
  // Any value of up to three digits can be typed; leaving the field limits it.
  setRange(0, 999);
  lineEdit()->setMaxLength(3);
}

void PointCountEdit::stepBy(int steps) {
  // The steps' bounds are narrower than what can be typed, and the clamp brings a typed value back
  // in: with bounds of 2 and 100, one step down from 500 gives 100, not 499. stepMin_ must not
  // exceed stepMax_.
  setValue(std::clamp(value() + steps, stepMin_, stepMax_));
}

// Writes to the line edit, past setValue, so the field can show text that is no number; the limit
// of three characters still holds.
void PointCountEdit::setFieldText(const QString& text) { lineEdit()->setText(text); }

// Goes by the steps' bounds, not the range: with bounds of 2 and 100, a typed 500 leaves only the
// down arrow enabled, and a typed 0 only the up arrow.
QAbstractSpinBox::StepEnabled PointCountEdit::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (value() < stepMax_) enabled |= StepUpEnabled;
  if (value() > stepMin_) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace marivel
