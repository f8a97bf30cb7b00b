// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/ExportDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <string>

#include "gui/DialogButtons.h"
#include "gui/Language.h"

namespace marivel {

namespace {

// Builds a row for every entry of ExportOptions up front, whatever the format, and afterwards only
// shows or hides rows as the format changes. A hidden row keeps its value, so switching to another
// format and back loses nothing. settings() reads the widgets into a fresh ExportSettings, hidden
// rows included, and formatChanged() goes through it to learn the chosen format.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

ExportDialog::ExportDialog(const ExportDialogRequest& request, QWidget* parent)
    : QDialog(parent), formats_(request.formats) {
  setObjectName(QStringLiteral("ExportDialog"));
  setWindowTitle(QString::fromStdString(request.title));
  auto* form = new QFormLayout;

  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("ExportFormat"));
  for (ExportFormat format : formats_) format_->addItem(text(exportFormatEntry(format).title));
  form->addRow(QCoreApplication::translate("ExportDialog", "形式"), format_);

  const ExportSettings& initial = request.settings;
  for (const ExportOption* option : ExportOptions) {
    const std::string label =
        uiFormat(option->label, {std::to_string(option->min), std::to_string(option->max)});
    OptionRow row{option, new QLabel(QString::fromStdString(label), this),
                  createField(*option, exportSetting(initial, option->setting))};
    form->addRow(row.label, row.field);
    rows_.push_back(row);
  }
  // formats_ and the list were filled in the same order, so a position in one is an index in the
  // other. A format that is not offered selects the first entry.
  const auto at = std::find(formats_.begin(), formats_.end(), initial.format);
  format_->setCurrentIndex(at == formats_.end() ? 0 : int(at - formats_.begin()));

  form->addRow(
      okCancelButtons(*this, QCoreApplication::translate("ExportDialog", "書き出す(&E)…")));
  setLayout(form);

  // Connected only after the initial selection, so the direct call below sets the first
  // visibility; selecting index 0 again would emit no signal.
  connect(format_, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });
  formatChanged();
}

QWidget* ExportDialog::createField(const ExportOption& option, int initial) {
  const QString name = QStringLiteral("Export") + text(option.id);
  if (option.choices.empty()) {
    auto* number = new QSpinBox(this);
    number->setObjectName(name);
    number->setRange(option.min, option.max);
    // The range must come first: a spin box starts at 0 to 99 and would clamp an initial 500 to
    // 99.
    number->setValue(initial);
    return number;
  }
  auto* list = new QComboBox(this);
  list->setObjectName(name);
  for (const ExportValue& choice : option.choices)
    list->addItem(shownText(choice.caption), choice.value);
  // findData returns -1 for a value that is not among the choices, which max turns into the first
  // choice.
  list->setCurrentIndex(std::max(0, list->findData(initial)));
  return list;
}

ExportSettings ExportDialog::settings() const {
  ExportSettings settings;
  if (format_->currentIndex() >= 0)
    settings.format = formats_[std::size_t(format_->currentIndex())];
  for (const OptionRow& row : rows_) {
    // createField makes only combo boxes and spin boxes, so a failed cast here means a QSpinBox.
    const auto* list = qobject_cast<const QComboBox*>(row.field);
    const int value = list != nullptr ? list->currentData().toInt()
                                      : static_cast<const QSpinBox*>(row.field)->value();
    setExportSetting(settings, row.option->setting, value);
  }
  return settings;
}

void ExportDialog::formatChanged() {
  const std::span<const ExportOption* const> options = exportFormatEntry(settings().format).options;
  for (const OptionRow& row : rows_) {
    // Compared by address: a format's options must point to the same objects as ExportOptions, or
    // their rows stay hidden.
    const bool shown = std::find(options.begin(), options.end(), row.option) != options.end();
    row.label->setVisible(shown);
    row.field->setVisible(shown);
  }
  adjustSize();
}

}  // namespace marivel
