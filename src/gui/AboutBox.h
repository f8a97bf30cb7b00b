// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QDialog>

#include "app/AboutLayout.h"

namespace marivel {

// The About box, built from AboutLayout: fixed size, only a close box; nothing but the icon
// reacts (a click on it closes the box). Show it with exec(): modal, a fresh box each time.
class AboutBox final : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  AboutLayout layout_;
};

}  // namespace marivel
