// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QDialog>

#include "app/Platform.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace marivel {

// The tone dialog (音を作る): the wave, the frequencies and their glide, the length, the
// ramps and the format of a typed tone.
class ToneDialog final : public QDialog {
 public:
  ToneDialog(const ToneDialogRequest& request, QWidget* parent);

  ToneRequest request() const;

 private:
  QComboBox* wave_;
  QDoubleSpinBox* startHz_;
  QDoubleSpinBox* endHz_;
  QComboBox* glide_;
  QSpinBox* length_;
  QSpinBox* attack_;
  QSpinBox* decay_;
  QComboBox* rate_;
  QComboBox* bits_;
};

}  // namespace marivel
