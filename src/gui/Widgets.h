// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "app/MainForm.h"
#include "canvas/RgbImage.h"

namespace marivel {

// Mouse events of a control, in its own pixel coordinates.
using MouseHandler = std::function<void(MouseAction, int x, int y, MouseButton)>;

// A key pressed on a control; true when the control used it.
using KeyHandler = std::function<bool(const QKeyEvent&)>;
// Where a marker stands over a picture, if one is shown.
using MarkerSource = std::function<std::optional<QPoint>()>;
// The first and the last column of a picture that a selection covers, if any.
using ShadeSource = std::function<std::optional<std::pair<int, int>>()>;

// The translucent shade over the selected columns of a picture: it shows on the dark
// background and on the bright bars alike.
QColor selectionShade();

// Shows an RgbImage of the logic pixel for pixel, with the play cursor over it where the
// logic puts one, and forwards the mouse (and its leaving), and the keys to a view that has
// keys of its own, with its marker over the picture. A view may shade the selected columns
// over the picture, and show the focus with a frame.
class ImageView final : public QWidget {
 public:
  ImageView(const RgbImage& image, MouseHandler onMouse, std::function<void()> onLeave,
            QWidget* parent);
  void setKeys(KeyHandler onKey, MarkerSource marker);
  void setShade(ShadeSource shade) { shade_ = std::move(shade); }
  // A dotted frame while it has the focus.
  void showFocus();
  // The column of the play cursor; none: no cursor.
  void setCursorColumn(std::optional<int> column);
  std::optional<int> cursorColumn() const { return cursor_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  const RgbImage& image_;
  MouseHandler onMouse_;
  std::function<void()> onLeave_;
  std::optional<int> cursor_;
  KeyHandler onKey_;
  MarkerSource marker_;
  ShadeSource shade_;
  bool focusShown_ = false;
};

// A group box whose own surface (outside its controls, labels included) reports presses, and
// the releases of those presses. Its frame runs through the middle of its title in every
// style, as the designed layout puts the first controls just below the title.
class GroupBox final : public QGroupBox {
 public:
  GroupBox(const QString& title, MouseHandler onMouse, QWidget* parent);
  // Where the title is written, in the box's coordinates.
  QRect titleRect() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool isOwnSurface(QPoint point) const;

  MouseHandler onMouse_;
  bool pressedOnSurface_ = false;
};

// A raised line at the left edge: highlight, then shadow; the rest shows what lies beneath.
// It takes the presses that fall inside its rectangle.
class BevelLine final : public QWidget {
 public:
  explicit BevelLine(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
};

// A panel with a caption that reports clicks, and Space or Return while it has the focus. It
// keeps its presses from the group box and shows the focus. A caption too long for the
// panel is cut at its end with an ellipsis; without a caption it shows its placeholder, greyed.
class ClickPanel final : public QFrame {
 public:
  ClickPanel(std::function<void()> onClick, const QString& placeholder, QWidget* parent);
  void setCaption(const QString& caption);
  // What the panel shows of its caption, or its placeholder.
  QString shownCaption() const;
  const QString& placeholder() const { return placeholder_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showCaption();

  QLabel* label_;
  QString caption_;
  QString placeholder_;
  std::function<void()> onClick_;
};

// A scroll bar whose keys move the thumb their own way in both orientations: Right and Down
// towards the maximum, PageDown a page that way, Home and End to the ends. It shows the focus.
class ScrollBar final : public QScrollBar {
 public:
  ScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// An up-down without a text field: two arrow buttons that repeat while held, named for what
// they do. The arrow keys of its direction step as its arrows do. It shows the focus.
class UpDown final : public QWidget {
 public:
  UpDown(bool vertical, const QString& upName, const QString& downName,
         std::function<void(bool up)> onStep, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool vertical_;
  std::function<void(bool up)> onStep_;
};

// The point-count field: up to three digits of any value can be typed; the arrows stay
// within the range of the control.
class PointCountEdit final : public QSpinBox {
 public:
  PointCountEdit(int stepMin, int stepMax, QWidget* parent);
  void stepBy(int steps) override;
  void setFieldText(const QString& text);

 protected:
  StepEnabled stepEnabled() const override;

 private:
  int stepMin_;
  int stepMax_;
};

}  // namespace marivel
