// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QLabel>
#include <QStatusBar>

#include "app/StatusReadout.h"

namespace marivel {

// The status bar below the designed client area: the selection, the clipped samples and the
// playing position on the first row, the period, the point under the pointer, the last
// generation and the undo history on the second.
class StatusPanel final : public QStatusBar {
 public:
  explicit StatusPanel(QWidget* parent);
  void showTexts(const StatusTexts& texts);

 private:
  QLabel* selection_;
  QLabel* history_;
  QLabel* period_;
  QLabel* pointer_;
  QLabel* playing_;
  QLabel* clipped_;
  QLabel* generated_;
};

}  // namespace marivel
