// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/TitleBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include "gui/ProgramIcon.h"

namespace marivel {

namespace {

// Builds a bar from an icon, a title and buttons laid out in one row, and ties it to the window it
// sits in. The constructor makes the row first, since each button adds itself to the bar's layout,
// then puts an event filter on the window so that a change of its title reaches the label. Clicks
// and drags act on the window, not on the bar: closing goes through the window's own close, and a
// drag is handed to the window system.
QToolButton* titleButton(QStyle::StandardPixmap icon, const char* tip, QWidget* bar) {
  auto* button = new QToolButton(bar);
  button->setIcon(bar->style()->standardIcon(icon, nullptr, button));
  // The callers mark the text with QT_TRANSLATE_NOOP, which only lists it for translation; the
  // lookup happens here, under the same context name.
  button->setToolTip(QCoreApplication::translate("TitleBar", tip));
  button->setAutoRaise(true);
  // A click leaves the keyboard focus with the control that had it.
  button->setFocusPolicy(Qt::NoFocus);
  bar->layout()->addWidget(button);
  return button;
}

}  // namespace

TitleBar::TitleBar(QWidget& window, bool minimise)
    : QWidget(&window), window_(window), title_(new QLabel(this)) {
  setObjectName(QLatin1String(Name));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 1, 1, 1);
  row->setSpacing(4);
  const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  auto* icon = new QLabel(this);
  icon->setPixmap(QPixmap::fromImage(programIconImage().scaled(
      iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  row->addWidget(icon);
  title_->setTextFormat(Qt::PlainText);
  // A long title is cut rather than setting a least width for the window.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(title_, 1);
  if (minimise) {
    QToolButton* button =
        titleButton(QStyle::SP_TitleBarMinButton, QT_TRANSLATE_NOOP("TitleBar", "最小化"), this);
    button->setObjectName(QStringLiteral("WaylandMinimise"));
    connect(button, &QToolButton::clicked, this, [this] { window_.showMinimized(); });
  }
  QToolButton* close =
      titleButton(QStyle::SP_TitleBarCloseButton, QT_TRANSLATE_NOOP("TitleBar", "閉じる"), this);
  close->setObjectName(QStringLiteral("WaylandClose"));
  // As the desktop's close box does: the window's close question still runs.
  connect(close, &QToolButton::clicked, this, [this] { window_.close(); });
  window_.installEventFilter(this);
  // Taken after the row is filled, as the hint comes from what the row holds.
  setFixedHeight(sizeHint().height());
  showTitle();
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::WindowTitleChange) showTitle();
  return QWidget::eventFilter(watched, event);
}

void TitleBar::showTitle() { title_->setText(window_.windowTitle()); }

void TitleBar::mousePressEvent(QMouseEvent* event) {
  // The handle is null until the window has a native window, and there is nothing to move before
  // then.
  if (event->button() == Qt::LeftButton && window_.windowHandle() != nullptr)
    window_.windowHandle()->startSystemMove();
  // Other buttons are accepted too, so that no press passes on to the window below.
  event->accept();
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // No maximise for a fixed window.
  event->accept();
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::Mid));
  // The last row of pixels: a bar 24 high gets its line at y = 23.
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

}  // namespace marivel
