// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QDialog>

#include "app/Platform.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace marivel {

// The export dialog: a format and the one or two options that format has.
class ExportDialog final : public QDialog {
 public:
  ExportDialog(const ExportDialogRequest& request, QWidget* parent);

  ExportSettings settings() const;

 private:
  // Shows the options of the chosen format only.
  void formatChanged();

  std::vector<ExportFormat> formats_;
  QComboBox* format_;
  QLabel* bitsLabel_;
  QComboBox* bits_;
  QLabel* rateLabel_;
  QComboBox* rate_;
  QLabel* qualityLabel_;
  QSpinBox* quality_;
};

}  // namespace marivel
