// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/CaptionLabel.h"

#include <QFontMetricsF>
#include <algorithm>
#include <climits>
#include <cmath>

namespace marivel {

namespace {

// Our face's letters reach the top row of their cell, which the designed face leaves empty
// above its digits: a label writes its text one row lower and grows by that row, so that
// its letters keep clear of the control above.
constexpr int labelTopRow = 1;
// The free pixels between a label's letters and another control.
constexpr int clearance = 1;
// The narrowest letters a caption is drawn with, in percent of their designed width.
constexpr int narrowestStretch = 80;

// The widths of a and b meet (each from its start, its end excluded).
bool overlap(int aStart, int aEnd, int bStart, int bEnd) { return aStart < bEnd && bStart < aEnd; }

int widthOf(const QString& text, const QFont& font) {
  return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
  // A label's box may lie over the edit window: presses go to what lies beneath. The
  // group box still knows them for presses on a control (see GroupBox).
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setContentsMargins(0, labelTopRow, 0, 0);
}

CaptionLabel::Room CaptionLabel::roomOf(const Control& label, const ControlTable& controls,
                                        int width, int height) const {
  Room room{label.top + labelTopRow, INT_MAX};
  const auto beside = [&](const Control& c) {
    return &c != &label && c.parent == label.parent && c.visible && c.kind != ControlKind::Label;
  };
  for (const Control& c : controls.all())
    if (beside(c) && c.top < label.top &&
        overlap(label.left, label.left + width, c.left, c.left + c.width))
      room.top = std::max(room.top, c.top + c.height + clearance);
  for (const Control& c : controls.all())
    if (beside(c) && c.left > label.left &&
        overlap(room.top, room.top + height, c.top, c.top + c.height))
      room.right = std::min(room.right, c.left - clearance);
  return room;
}

void CaptionLabel::showCaption(const Control& label, const ControlTable& controls) {
  const QString caption = QString::fromStdString(label.caption);
  const QFont designed = parentWidget()->font();
  const int height = int(std::ceil(QFontMetricsF(designed).height()));
  const Room room = roomOf(label, controls, widthOf(caption, designed), height);
  if (caption == text() && room == room_) return;
  room_ = room;
  QFont font = designed;
  for (int stretch = 99;
       widthOf(caption, font) > room.right - label.left && stretch >= narrowestStretch; --stretch)
    font.setStretch(stretch);
  if (this->font() != font) setFont(font);
  setContentsMargins(0, room.top - label.top, 0, 0);
  setText(caption);
  resize(std::max(widthOf(caption, font), 1), room.top - label.top + label.height);
}

}  // namespace marivel
