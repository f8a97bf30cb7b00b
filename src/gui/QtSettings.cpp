// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/QtSettings.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QVariantList>

#include "wavefile/ReadOnlyFile.h"

namespace marivel {

namespace {

QString keyOf(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

// A stored path as the system has it: any bytes, not only UTF-8.
std::string bytesOf(const QVariant& entry) {
  if (entry.typeId() == QMetaType::QByteArray) {
    const QByteArray bytes = entry.toByteArray();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
  }
  return QFile::encodeName(entry.toString()).toStdString();
}

}  // namespace

std::unique_ptr<QSettings> openSettingsStore() {
  const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/marivel/marivel.ini");
  // QSettings opens both itself, waiting on whatever stands there.
  for (const QString& path : {file, file + QStringLiteral(".lock")}) {
    if (!isRegularFileOrAbsent(QFile::encodeName(path).toStdString())) return nullptr;
  }
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// The same store as the remembered language.
QtSettings::QtSettings() : store_(openSettingsStore()) {}

std::optional<bool> QtSettings::flag(std::string_view key) const {
  if (!store_) return unstored_.flag(key);
  const QVariant value = store_->value(keyOf(key));
  if (!value.isValid()) return std::nullopt;
  return value.toBool();
}

void QtSettings::setFlag(std::string_view key, bool value) {
  if (store_)
    store_->setValue(keyOf(key), value);
  else
    unstored_.setFlag(key, value);
}

std::vector<std::string> QtSettings::list(std::string_view key) const {
  if (!store_) return unstored_.list(key);
  const QVariant stored = store_->value(keyOf(key));
  // The store gives a list of one, or none, as the entry itself.
  const bool isList =
      stored.typeId() == QMetaType::QStringList || stored.typeId() == QMetaType::QVariantList;
  const QVariantList entries = isList             ? stored.toList()
                               : stored.isValid() ? QVariantList{stored}
                                                  : QVariantList{};
  std::vector<std::string> values;
  for (const QVariant& entry : entries) values.push_back(bytesOf(entry));
  return values;
}

QVariant QtSettings::windowValue(std::string_view key) const {
  return store_ ? store_->value(keyOf(key)) : unstoredWindowValues_.value(keyOf(key));
}

void QtSettings::setWindowValue(std::string_view key, const QVariant& value) {
  if (store_)
    store_->setValue(keyOf(key), value);
  else
    unstoredWindowValues_.insert(keyOf(key), value);
}

// Text where the value is UTF-8, as the store has always kept these lists (and so earlier
// versions still read them); bytes where it is not, which text would lose.
void QtSettings::setList(std::string_view key, const std::vector<std::string>& values) {
  if (!store_) {
    unstored_.setList(key, values);
    return;
  }
  QStringList texts;
  QVariantList entries;
  for (const std::string& value : values) {
    const QString text = QFile::decodeName(value.c_str());
    if (QFile::encodeName(text).toStdString() == value) {
      texts.push_back(text);
      entries.push_back(text);
    } else {
      entries.push_back(QByteArray(value.data(), qsizetype(value.size())));
    }
  }
  if (texts.size() == entries.size())
    store_->setValue(keyOf(key), texts);
  else if (entries.size() == 1)
    store_->setValue(keyOf(key), entries.front());  // a list of one would be an opaque blob
  else
    store_->setValue(keyOf(key), entries);
}

}  // namespace marivel
