// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QDialog>
#include <vector>

#include "app/Platform.h"

class QComboBox;
class QLabel;

namespace marivel {

// The export dialog: a format and the options that format has.
class ExportDialog final : public QDialog {
 public:
  ExportDialog(const ExportDialogRequest& request, QWidget* parent);

  ExportSettings settings() const;

 private:
  // An option's row: a list of its choices, or a number field for a range.
  struct OptionRow {
    const ExportOption* option;
    QLabel* label;
    QWidget* field;
  };

  QWidget* createField(const ExportOption& option, int initial);
  // Shows the options of the chosen format only.
  void formatChanged();

  std::vector<ExportFormat> formats_;
  QComboBox* format_;
  std::vector<OptionRow> rows_;
};

}  // namespace marivel
