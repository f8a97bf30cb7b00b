// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/QtSettings.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include "wavefile/ReadOnlyFile.h"

namespace marivel {

namespace {
// Keeps flags and lists of strings in an INI file in the user's configuration directory. The
// constructor opens the store once; if that gives null, reads and writes go to unstored_ instead,
// so each method tests store_ first.
QString keyOf(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }
}  // namespace

std::unique_ptr<QSettings> openSettingsStore() {
  const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/marivel/marivel.ini");
  // QSettings opens both itself, waiting on whatever stands there.
  for (const QString& path : {file, file + QStringLiteral(".lock")}) {
    // Either path being held by something other than a regular file, such as a pipe, gives up the
    // store; a missing file does not.
    if (!isRegularFileOrAbsent(QFile::encodeName(path).toStdString())) return nullptr;
  }
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// The same store as the remembered language.
QtSettings::QtSettings() : store_(openSettingsStore()) {}

std::optional<bool> QtSettings::flag(std::string_view key) const {
  if (!store_) return unstored_.flag(key);
  const QVariant value = store_->value(keyOf(key));
  // A key that was never written gives none and not false, so the caller can apply its own
  // default.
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
  std::vector<std::string> values;
  // Paths as the system has them: any bytes, not only UTF-8.
  for (const QString& value : store_->value(keyOf(key)).toStringList())
    values.push_back(QFile::encodeName(value).toStdString());
  return values;
}

void QtSettings::setList(std::string_view key, const std::vector<std::string>& values) {
  if (!store_) {
    unstored_.setList(key, values);
    return;
  }
  QStringList stored;
  // The counterpart of encodeName in list: the two must change together, or stored paths come back
  // altered.
  for (const std::string& value : values) stored.push_back(QFile::decodeName(value.c_str()));
  store_->setValue(keyOf(key), stored);
}

}  // namespace marivel
