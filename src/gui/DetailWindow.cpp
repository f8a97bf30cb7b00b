// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/DetailWindow.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "app/Menu.h"
#include "gui/AccessibleValue.h"
#include "gui/QtSettings.h"
#include "gui/Widgets.h"

namespace marivel {

namespace {

// Shows the logic's detail view in a window of its own, with the picture on a canvas and the
// choices, zoom buttons and scroll bar around it. User input becomes a call on the form or its
// detail view inside act_; sync then copies the view's state back into the widgets. The view
// counts in the screen's pixels and Qt in logical ones, so the canvas multiplies by the scale on
// the way in and divides on the way out. Whether the window is open is decided by the view's shown
// state, which the window follows.
constexpr char GeometryKey[] = "detailView/geometry";

// The picture of the logic's view, drawn in the screen's own pixels, with the selection's
// shade, the play cursor and the marks of the axes over it. It forwards the mouse, the
// wheel and the keys; the logic is told its size in the screen's pixels.
class DetailCanvas final : public QWidget {
 public:
  DetailCanvas(MainForm& form, DetailWindow::Act act, QWidget* parent)
      : QWidget(parent), form_(form), act_(std::move(act)) {
    setObjectName(QStringLiteral("DetailPicture"));
    // Qt does not clear the ground before a paint, so paintEvent has to cover the whole canvas, as
    // the picture stretched over rect() does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 80);
  }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override { tellSize(); }
  void mousePressEvent(QMouseEvent* event) override { forward(MouseAction::Down, event); }
  void mouseMoveEvent(QMouseEvent* event) override { forward(MouseAction::Move, event); }
  void mouseReleaseEvent(QMouseEvent* event) override { forward(MouseAction::Up, event); }
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  DetailView& view() { return form_.detail(); }
  double scale() const { return devicePixelRatioF(); }
  // Serves for rows as well, the scale being the same. At scale 1.5, 3.4 gives 5.1 and so column
  // 5. Rounding down matters left of the edge, where a drag can go: -0.5 becomes -1, while a plain
  // cast would give column 0.
  int column(double x) const { return int(std::floor(x * scale())); }
  void tellSize() {
    // Rounded to the nearest pixel: 333 wide at scale 1.5 is 499.5, told as 500.
    view().resize(int(std::lround(width() * scale())), int(std::lround(height() * scale())));
  }
  void forward(MouseAction action, QMouseEvent* event) {
    const QPointF at = event->position();
    // Qt names no button for a move, so Move arrives with None during a drag too; the button held
    // is known from the Down before it. The middle button also counts as None.
    const MouseButton button = event->button() == Qt::LeftButton    ? MouseButton::Left
                               : event->button() == Qt::RightButton ? MouseButton::Right
                                                                    : MouseButton::None;
    act_([&] { form_.detailViewMouse(action, column(at.x()), column(at.y()), button); });
  }
  void drawMarks(QPainter& painter);

  MainForm& form_;
  DetailWindow::Act act_;
  // The part of a wheel turn that is not yet a full notch, kept from one event to the next.
  int wheelTurned_ = 0;
};

void DetailCanvas::paintEvent(QPaintEvent*) {
  // The scale can change without a resize, for instance on a move to another screen, so the size
  // is told again before the picture is asked for.
  tellSize();
  const RgbImage& picture = view().picture();
  // The image uses the logic's pixels in place, without a copy, so they have to stay as they are
  // until it is drawn. A row is four bytes a pixel with nothing between rows.
  QImage image(reinterpret_cast<const uchar*>(picture.pixels()), picture.width(), picture.height(),
               picture.width() * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale());
  QPainter painter(this);
  painter.drawImage(rect(), image);
  const double s = scale();
  // The last column belongs to the selection, hence the + 1: columns 10 to 19 at scale 2 start at
  // 5 and are 5 wide.
  if (const std::optional<ColumnSpan> shaded = view().selectionColumns())
    painter.fillRect(QRectF(shaded->first / s, 0, (shaded->last - shaded->first + 1) / s, height()),
                     selectionShade());
  if (const std::optional<int> cursor = view().cursorColumn()) {
    // A pen of width 0 draws one screen pixel at every scale. The half column added below aims at
    // the pixel's middle: column 9 at scale 2 is drawn at 4.75.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawLine(QPointF((*cursor + 0.5) / s, 0), QPointF((*cursor + 0.5) / s, height()));
  }
  drawMarks(painter);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    // drawRect's outline reaches one pixel beyond the rectangle's width and height, so it is drawn
    // in by one to keep its right and bottom lines visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// Seconds along the bottom; in the sonogram, hertz up the left side. Each text on a dark
// ground, so that it reads over any part of the picture.
void DetailCanvas::drawMarks(QPainter& painter) {
  const double s = scale();
  const QFontMetrics metrics(font());
  const auto label = [&](QPointF at, const QString& text) {
    // Four more than the text's width leaves two pixels on each side, as the text is centred.
    QRectF box(at, QSizeF(metrics.horizontalAdvance(text) + 4, metrics.height()));
    painter.fillRect(box, QColor(0, 0, 0, 160));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
  };
  const double bottom = height() - metrics.height();
  // Ticks are asked for and answered in the screen's pixels, so the 100 is scaled, to 150 at scale
  // 1.5, and each place is divided by s again.
  for (const AxisTick& tick : view().timeTicks(int(std::lround(100 * s)))) {
    const double x = tick.at / s;
    painter.setPen(Qt::white);
    painter.drawLine(QPointF(x, height() - 6.0), QPointF(x, height()));
    // Right of its mark, where the picture leaves room for it.
    const QString text = QString::fromStdString(tick.text);
    // The box starts 2 right of the mark and is 4 wider than its text, so its right edge is at x +
    // width + 6. Where that passes the canvas, the text is left out and the mark stays.
    if (x + metrics.horizontalAdvance(text) + 6 <= width()) label(QPointF(x + 2, bottom - 2), text);
  }
  if (view().mode() != DetailView::Mode::Sonogram) return;
  for (const AxisTick& tick : view().frequencyTicks(int(std::lround(metrics.height() * 1.5 * s)))) {
    const double y = tick.at / s;
    painter.setPen(Qt::white);
    painter.drawLine(QPointF(0, y), QPointF(6, y));
    // Centred on its mark but held inside the picture: with 16 high text a mark at 3 would start
    // at -5 and is moved to 0. The upper bound must not fall below 0, so the canvas has to be at
    // least two text lines high.
    label(QPointF(8, std::clamp(y - metrics.height() / 2.0, 0.0, bottom - metrics.height())),
          QString::fromStdString(tick.text));
  }
}

void DetailCanvas::wheelEvent(QWheelEvent* event) {
  // A notch is 120; a touchpad's small turns add up to notches.
  wheelTurned_ += event->angleDelta().y();
  // Three turns of 50 make 150: one step, with 30 kept. Division and remainder both cut towards
  // zero, so turning back works alike: -150 is one step back with -30 kept.
  const int steps = wheelTurned_ / 120;
  wheelTurned_ %= 120;
  // Part of a notch is accepted too, so that it does not go on to the parent and scroll something
  // else.
  if (steps == 0) return event->accept();
  const int at = column(event->position().x());
  // A fast turn's steps share one action and one column, so the new state is shown once and the
  // zoom stays around the same place.
  act_([&] {
    for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? view().zoomIn(at) : view().zoomOut(at);
  });
}

void DetailCanvas::keyPressEvent(QKeyEvent* event) {
  const ViewSpan span = view().span();
  const int middle = column(width() / 2.0);
  switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus shares its key with the equals sign, so zooming in works without
    // Shift.
    case Qt::Key_Equal:
      return act_([&] { view().zoomIn(middle); });
    case Qt::Key_Minus:
      return act_([&] { view().zoomOut(middle); });
    case Qt::Key_Left:
      // A tenth of what is shown, but at least one sample: 48000 shown move by 4800, while 5 / 10
      // is 0 and would not move at all. The start may come out negative here, and beyond the last
      // full view for End; scrollTo has to bring it into range.
      return act_(
          [&] { view().scrollTo(span.first - std::max<std::int64_t>(span.count / 10, 1)); });
    case Qt::Key_Right:
      return act_(
          [&] { view().scrollTo(span.first + std::max<std::int64_t>(span.count / 10, 1)); });
    case Qt::Key_Home:
      return act_([&] { view().scrollTo(0); });
    case Qt::Key_End:
      return act_([&] { view().scrollTo(view().sampleCount()); });
    default:
      // The base class ignores the key, which lets it go on to the parent.
      return QWidget::keyPressEvent(event);
  }
}

// The sonogram's colours from 0 dB at the top to the floor at the bottom, with both named.
class ColourScale final : public QWidget {
 public:
  explicit ColourScale(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DetailColourScale"));
    // The 20 are the bar's 12, the gap of 4 before the text and 4 to spare.
    setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("-100 dB")) + 20);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int bar = 12;
    for (int y = 0; y < height(); ++y) {
      // Even steps from 0 in the top row to SonogramFloor in the bottom one, half the floor
      // halfway down. The max avoids a division by zero when the widget is one row high.
      const float level = SonogramFloor * float(y) / float(std::max(height() - 1, 1));
      const Rgb c = sonogramColour(level);
      painter.fillRect(0, y, bar, 1, QColor(redOf(c), greenOf(c), blueOf(c)));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text = rect().adjusted(bar + 4, 0, 0, 0);
    painter.drawText(text, Qt::AlignTop | Qt::AlignLeft, QStringLiteral("0 dB"));
    painter.drawText(text, Qt::AlignBottom | Qt::AlignLeft,
                     QString::number(int(SonogramFloor)) + QStringLiteral(" dB"));
  }
};

}  // namespace

// The parameter act has been moved from when the canvas is made, so the canvas copies act_, which
// must be declared ahead of view_ for that.
DetailWindow::DetailWindow(MainForm& form, QtSettings& settings, Act act, QWidget* parent)
    : QWidget(parent, Qt::Window),
      form_(form),
      settings_(settings),
      act_(std::move(act)),
      view_(new DetailCanvas(form, act_, this)),
      colourScale_(new ColourScale(this)),
      mode_(new QComboBox(this)),
      fftSize_(new QComboBox(this)),
      scroll_(new QScrollBar(Qt::Horizontal, this)),
      shown_(new QLabel(this)),
      notice_(new QLabel(this)) {
  // Read as a value before anything else asks for its interface.
  exposeValue(view_, QAccessible::Graphic,
              {[this] { return form_.detail().accessibleValue(); }, {}});
  view_->setAccessibleName(QCoreApplication::translate("DetailWindow", "詳細表示"));
  setObjectName(QStringLiteral("DetailView"));
  setWindowTitle(QCoreApplication::translate("DetailWindow", "詳細表示"));
  resize(840, 360);
  auto* tools = new QHBoxLayout;
  addChoices(tools);
  QWidget* last = addZoomButtons(tools);
  tools->addStretch(1);
  scroll_->setObjectName(QStringLiteral("DetailScroll"));
  // sync blocks the bar's signals, so this hears the user's moves; a start the view already has
  // makes no action.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int first) {
    if (first != form_.detail().span().first) act_([&] { form_.detail().scrollTo(first); });
  });
  shown_->setObjectName(QStringLiteral("DetailShown"));
  notice_->setObjectName(QStringLiteral("DetailNotice"));
  notice_->setWordWrap(true);
  auto* picture = new QHBoxLayout;
  picture->addWidget(view_, 1);
  picture->addWidget(colourScale_);
  auto* column = new QVBoxLayout(this);
  column->addLayout(tools);
  column->addLayout(picture, 1);
  column->addWidget(scroll_);
  column->addWidget(shown_);
  column->addWidget(notice_);
  // Tab: the choices and buttons in their row, then the picture and its scroll bar.
  setTabOrder(last, view_);
  setTabOrder(view_, scroll_);
  // The View menu's key closes the window too.
  const std::string_view keys = menuItemNamed("DetailView1")->shortcut;
  auto* close = new QShortcut(QKeySequence(QString::fromUtf8(keys.data(), int(keys.size()))), this);
  // Closing goes through closeEvent, which also tells the logic that the view is hidden.
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

void DetailWindow::addChoices(QBoxLayout* tools) {
  mode_->setObjectName(QStringLiteral("DetailMode"));
  // The order counts: the handler below and sync both take index 0 as the waveform and 1 as the
  // sonogram.
  mode_->addItems({QCoreApplication::translate("DetailWindow", "波形"),
                   QCoreApplication::translate("DetailWindow", "スペクトログラム")});
  mode_->setAccessibleName(QCoreApplication::translate("DetailWindow", "表示"));
  fftSize_->setObjectName(QStringLiteral("DetailFftSize"));
  // The number is stored beside its text, so that the handler reads it and sync finds the entry by
  // it.
  for (const int size : DetailView::FftSizes) fftSize_->addItem(QString::number(size), size);
  fftSize_->setToolTip(QCoreApplication::translate("DetailWindow", "FFT の大きさ（サンプル）"));
  fftSize_->setAccessibleName(QCoreApplication::translate("DetailWindow", "FFT の大きさ"));
  // Named, each with its access key.
  for (const auto& [caption, field] :
       {std::pair(QCoreApplication::translate("DetailWindow", "表示(&V)"), mode_),
        std::pair(QCoreApplication::translate("DetailWindow", "FFT(&F)"), fftSize_)}) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    tools->addWidget(label);
    tools->addWidget(field);
  }
  // Qt sends activated for the user's choice but not for setCurrentIndex, so sync can set both
  // boxes without blocking signals.
  connect(mode_, &QComboBox::activated, this, [this](int index) {
    act_([&] {
      form_.detail().setMode(index == 1 ? DetailView::Mode::Sonogram : DetailView::Mode::Waveform);
    });
  });
  connect(fftSize_, &QComboBox::activated, this, [this](int index) {
    act_([&] { form_.detail().setFftSize(fftSize_->itemData(index).toInt()); });
  });
}

// Puts each button behind the previous one in the tab order, starting from the FFT box, and
// returns the last so that the constructor can go on from there.
QWidget* DetailWindow::addZoomButtons(QBoxLayout* tools) {
  DetailView& detail = form_.detail();
  QWidget* previous = fftSize_;
  const auto button = [&](const char* name, const char* caption, std::function<void()> run) {
    // The captions are only marked for translation where they are passed in; the lookup happens
    // here.
    auto* b = new QPushButton(QCoreApplication::translate("DetailWindow", caption), this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, [this, run] { act_(run); });
    tools->addWidget(b);
    setTabOrder(previous, b);
    previous = b;
  };
  // Around the middle of the picture.
  const auto middle = [&detail] { return detail.width() / 2; };
  // The middle is worked out at the click, not here, so it follows the window's present size:
  // column 500 of 1000. The captured reference is to the form's view, which outlives this method's
  // local name for it.
  button("DetailZoomIn", QT_TRANSLATE_NOOP("DetailWindow", "拡大(&I)"),
         [&detail, middle] { detail.zoomIn(middle()); });
  button("DetailZoomOut", QT_TRANSLATE_NOOP("DetailWindow", "縮小(&O)"),
         [&detail, middle] { detail.zoomOut(middle()); });
  button("DetailZoomSelection", QT_TRANSLATE_NOOP("DetailWindow", "選択範囲(&S)"),
         [&detail] { detail.zoomToSelection(); });
  button("DetailWhole", QT_TRANSLATE_NOOP("DetailWindow", "全体(&W)"),
         [&detail] { detail.showWholeSound(); });
  return previous;
}

void DetailWindow::sync() {
  DetailView& detail = form_.detail();
  if (detail.shown() && !isVisible()) {
    // Only before the first showing; later the window still has its place. With nothing stored,
    // restoreGeometry fails and the constructor's 840 by 360 stays.
    if (!placed_) restoreGeometry(settings_.windowValue(GeometryKey).toByteArray());
    placed_ = true;
    show();
    // Brought to the front just when it opens, so that later syncs do not take the focus from the
    // main window.
    raise();
    activateWindow();
  }
  // hide sends no close event, so the logic is not told again of what it decided itself.
  if (!detail.shown() && isVisible()) hide();
  // A hidden window is not kept up to date; the sync that shows it again goes on to fill it in.
  if (!isVisible()) return;
  const bool sonogram = detail.mode() == DetailView::Mode::Sonogram;
  mode_->setCurrentIndex(sonogram ? 1 : 0);
  fftSize_->setCurrentIndex(fftSize_->findData(detail.fftSize()));
  fftSize_->setEnabled(sonogram);
  colourScale_->setVisible(sonogram);
  const ViewSpan span = detail.span();
  {
    // setRange may move the old value into the new range and signal it before the true start is
    // set, which would scroll the view.
    const QSignalBlocker blocker(scroll_);
    // The furthest start that still fills the picture: 100000 samples with 30000 shown scroll from
    // 0 to 70000. With the whole sound shown the range is 0 to 0.
    scroll_->setRange(0, int(std::max<std::int64_t>(detail.sampleCount() - span.count, 0)));
    scroll_->setPageStep(int(span.count));
    scroll_->setSingleStep(int(std::max<std::int64_t>(span.count / 10, 1)));
    scroll_->setValue(int(span.first));
  }
  const AccessibleValue value = detail.accessibleValue();
  shown_->setText(QString::fromStdString(value.text));
  notice_->setText(QString::fromStdString(detail.notice()));
  view_->setAccessibleDescription(QString::fromStdString(detail.notice()));
  view_->update();
  colourScale_->update();
  announceValue(view_);
}

void DetailWindow::closeEvent(QCloseEvent* event) {
  // Has to come before the action: showing the new state hides the window, and the geometry is
  // kept only while it is visible.
  keepGeometry();
  act_([this] { form_.detail().hide(); });
  event->accept();
}

void DetailWindow::keepGeometry() {
  // Move and resize events can come before the window is visible; saving then would overwrite the
  // stored geometry with one the user did not choose.
  if (isVisible()) settings_.setWindowValue(GeometryKey, saveGeometry());
}

// Kept at each move and resize as well as on closing, so the place is stored even if the program
// ends with this window open.
void DetailWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  keepGeometry();
}

void DetailWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  keepGeometry();
}

}  // namespace marivel
