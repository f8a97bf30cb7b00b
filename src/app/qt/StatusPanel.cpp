// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/StatusPanel.h"

#include <QGridLayout>

namespace marivel {

namespace {

// Shows five status texts as labels in two rows of a status bar. The constructor makes each label
// through field and lays them out in a grid; showTexts then passes a set of texts through setText,
// which touches only the labels whose text differs.
QLabel* field(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

void setText(QLabel* label, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  // New text replaces the label's contents and any selection made in it with the mouse, so an
  // unchanged text is left alone.
  if (label->text() != shown) label->setText(shown);
}

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  setSizeGripEnabled(false);
  auto* rows = new QWidget(this);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(2, 0, 2, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(0);
  selection_ = field("StatusSelection", rows);
  history_ = field("StatusHistory", rows);
  period_ = field("StatusPeriod", rows);
  pointer_ = field("StatusPointer", rows);
  playing_ = field("StatusPlaying", rows);
  // The selection spans the two columns that period and pointer share below it.
  grid->addWidget(selection_, 0, 0, 1, 2);
  grid->addWidget(history_, 0, 2, Qt::AlignRight);
  grid->addWidget(period_, 1, 0);
  grid->addWidget(pointer_, 1, 1);
  grid->addWidget(playing_, 1, 2, Qt::AlignRight);
  // The middle column takes the spare width, which keeps history and playing at the right edge.
  grid->setColumnStretch(1, 1);
  addWidget(rows, 1);
}

void StatusPanel::showTexts(const StatusTexts& texts) {
  setText(selection_, texts.selection);
  setText(history_, texts.history);
  setText(period_, texts.period);
  setText(pointer_, texts.pointer);
  setText(playing_, texts.playing);
}

}  // namespace marivel
