// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/ExportDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "app/ImportExport.h"

namespace marivel {

ExportDialog::ExportDialog(const ExportDialogRequest& request, QWidget* parent)
    : QDialog(parent), formats_(request.formats) {
  setObjectName(QStringLiteral("ExportDialog"));
  setWindowTitle(QString::fromStdString(request.title));
  auto* form = new QFormLayout;

  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("ExportFormat"));
  for (ExportFormat format : formats_)
    format_->addItem(QString::fromUtf8(exportFormatTitle(format)));
  form->addRow(QCoreApplication::translate("ExportDialog", "形式"), format_);

  bits_ = new QComboBox(this);
  bits_->setObjectName(QStringLiteral("ExportBits"));
  bits_->addItem(QCoreApplication::translate("ExportDialog", "16ビット"), 16);
  bits_->addItem(QCoreApplication::translate("ExportDialog", "24ビット"), 24);
  bitsLabel_ = new QLabel(QCoreApplication::translate("ExportDialog", "ビット数"), this);
  form->addRow(bitsLabel_, bits_);

  rate_ = new QComboBox(this);
  rate_->setObjectName(QStringLiteral("ExportRate"));
  rate_->addItem(QCoreApplication::translate("ExportDialog", "そのまま"), 0);
  rate_->addItem(QStringLiteral("44100Hz"), 44100);
  rate_->addItem(QStringLiteral("48000Hz"), 48000);
  rateLabel_ = new QLabel(QCoreApplication::translate("ExportDialog", "サンプリング周波数"), this);
  form->addRow(rateLabel_, rate_);

  quality_ = new QSpinBox(this);
  quality_->setObjectName(QStringLiteral("ExportQuality"));
  quality_->setRange(0, 10);
  qualityLabel_ = new QLabel(QCoreApplication::translate("ExportDialog", "品質 (0〜10)"), this);
  form->addRow(qualityLabel_, quality_);

  const ExportSettings& initial = request.settings;
  const auto at = std::find(formats_.begin(), formats_.end(), initial.format);
  format_->setCurrentIndex(at == formats_.end() ? 0 : int(at - formats_.begin()));
  bits_->setCurrentIndex(std::max(0, bits_->findData(initial.bits)));
  rate_->setCurrentIndex(std::max(0, rate_->findData(int(initial.rate))));
  quality_->setValue(initial.quality);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)
      ->setText(QCoreApplication::translate("ExportDialog", "書き出す(&E)…"));
  buttons->button(QDialogButtonBox::Cancel)
      ->setText(QCoreApplication::translate("ExportDialog", "ｷｬﾝｾﾙ"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  setLayout(form);

  connect(format_, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });
  formatChanged();
}

ExportSettings ExportDialog::settings() const {
  ExportSettings settings;
  if (format_->currentIndex() >= 0)
    settings.format = formats_[std::size_t(format_->currentIndex())];
  settings.bits = bits_->currentData().toInt();
  settings.rate = std::uint32_t(rate_->currentData().toInt());
  settings.quality = quality_->value();
  return settings;
}

void ExportDialog::formatChanged() {
  const ExportOptions options = exportOptionsOf(settings().format);
  bitsLabel_->setVisible(options.bits);
  bits_->setVisible(options.bits);
  rateLabel_->setVisible(options.rate);
  rate_->setVisible(options.rate);
  qualityLabel_->setVisible(options.quality);
  quality_->setVisible(options.quality);
  adjustSize();
}

}  // namespace marivel
