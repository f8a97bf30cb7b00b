// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/AboutBox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <functional>

#include "gui/FixedWindows.h"
#include "gui/Fonts.h"
#include "gui/Language.h"
#include "gui/ProgramIcon.h"

namespace marivel {

namespace {

// Builds the fixed-size About dialog from the tables of AboutLayout: coloured labels placed by
// their measured width, then a raised panel that holds the program icon. A full left click on the
// icon is passed to layout_, and the dialog is accepted once layout_ asks for the close. Key
// presses are ignored, and window state changes go through a helper before QDialog sees them.
QFont fontOf(AboutFont face, int pixelHeight, bool bold) {
  if (face == AboutFont::PGothic) return designFont(pixelHeight, bold);
  QFont font = systemFont(pixelHeight);
  font.setBold(bold);
  return font;
}

// The icon: a click (press and release on it with the left button) is its one action.
class IconView final : public QLabel {
 public:
  IconView(std::function<void()> onClick, QWidget* parent)
      : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // A press of another button clears the flag, so a left press followed by a right one no longer
    // counts as a click.
    pressed_ = event->button() == Qt::LeftButton;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Releasing outside the icon cancels the click, as with an ordinary button.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before the callback, which may close the box; no member is touched after it.
    pressed_ = false;
    if (click) onClick_();
  }

 private:
  std::function<void()> onClick_;
  bool pressed_ = false;
};

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(shownText(AboutLayout::Caption));
  // CustomizeWindowHint turns off the default title bar hints, so just the ones listed here apply
  // and there is no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(fontOf(AboutFont::PGothic, AboutLayout::FontPixelHeight, false));
  setFixedSize(AboutLayout::ClientWidth, AboutLayout::ClientHeight);

  for (const AboutLabel& design : AboutLayout::Labels) {
    auto* label = new QLabel(shownText(design.caption), this);
    label->setObjectName(QString::fromUtf8(design.name.data(), qsizetype(design.name.size())));
    // QLabel would otherwise guess the format, and a caption that looks like markup would be
    // rendered as such.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(redOf(design.colour), greenOf(design.colour), blueOf(design.colour)));
    label->setPalette(palette);
    // Measures with the label itself, so each call leaves the label in the font and size it was
    // last asked for.
    const auto textWidth = [&](int pixelHeight) {
      label->setFont(fontOf(design.font, pixelHeight, design.bold));
      label->adjustSize();
      return label->width();
    };
    const AboutPlacement placed = AboutLayout::placeLabel(design, textWidth);
    // The placement may have tried several heights; this sets the label to the chosen one,
    // whichever was measured last.
    textWidth(placed.pixelHeight);
    label->move(placed.left, design.top);
  }

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  // The raised outer and inner bevels: two pixels of light above and left, shadow below
  // and right.
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2 * AboutLayout::BevelWidth);
  const AboutRect& frame = AboutLayout::Panel1;
  panel->setGeometry(frame.left, frame.top, frame.width, frame.height);

  // The icon is a child of the panel, so the Image1 position counts from the panel's corner, not
  // the dialog's. The panel belongs to the dialog, so the captured this outlives the icon's
  // callback.
  auto* icon = new IconView(
      [this] {
        layout_.iconClicked();
        if (layout_.closeRequested()) accept();
      },
      panel);
  icon->setObjectName(QStringLiteral("Image1"));
  icon->setPixmap(QPixmap::fromImage(programIconImage()));
  const AboutRect& image = AboutLayout::Image1;
  icon->setGeometry(image.left, image.top, image.width, image.height);

  addOwnTitleBar(*this, false);
  move(AboutLayout::Left, AboutLayout::Top);
}

void AboutBox::changeEvent(QEvent* event) {
  undoMaximiseLeftOut(*this, *event);
  QDialog::changeEvent(event);
}

// QDialog's own handler, which turns Escape into reject(), is deliberately not called.
void AboutBox::keyPressEvent(QKeyEvent* event) {
  // No key closes the box, not even Escape: it has no buttons, only its close box.
  event->ignore();
}

}  // namespace marivel
