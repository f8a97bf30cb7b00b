// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/StatusPanel.h"

#include <QBoxLayout>

namespace marivel {

namespace {

QLabel* field(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

void setText(QLabel* label, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (label->text() != shown) label->setText(shown);
}

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("StatusBar"));
  setSizeGripEnabled(false);
  auto* rows = new QWidget(this);
  selection_ = field("StatusSelection", rows);
  playing_ = field("StatusPlaying", rows);
  clipped_ = field("StatusClipped", rows);
  period_ = field("StatusPeriod", rows);
  pointer_ = field("StatusPointer", rows);
  history_ = field("StatusHistory", rows);
  generated_ = field("StatusGenerated", rows);
  // The selection and the undo name take the room the others leave; a text longer than that
  // is cut at the window's fixed width rather than widening it.
  for (QLabel* wide : {selection_, history_})
    wide->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  history_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(2, 0, 2, 0);
  column->setSpacing(0);
  auto* first = new QHBoxLayout;
  first->setSpacing(8);
  first->addWidget(selection_, 1);
  first->addWidget(clipped_);
  first->addWidget(playing_);
  auto* second = new QHBoxLayout;
  second->setSpacing(8);
  second->addWidget(period_);
  second->addWidget(pointer_);
  // Beside the undo name, which says the same step: the selection keeps its room above.
  second->addWidget(generated_);
  second->addWidget(history_, 1);
  column->addLayout(first);
  column->addLayout(second);
  addWidget(rows, 1);
}

void StatusPanel::showTexts(const StatusTexts& texts) {
  setText(selection_, texts.selection);
  setText(history_, texts.history);
  setText(period_, texts.period);
  setText(pointer_, texts.pointer);
  setText(playing_, texts.playing);
  setText(clipped_, texts.clipped);
  setText(generated_, texts.generated);
}

}  // namespace marivel
