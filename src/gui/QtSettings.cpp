// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/QtSettings.h"

#include <QFile>
#include <QStringList>

namespace marivel {

namespace {
QString keyOf(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }
}  // namespace

// The same store as the remembered language.
QtSettings::QtSettings()
    : store_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("marivel"),
             QStringLiteral("marivel")) {}

std::optional<bool> QtSettings::flag(std::string_view key) const {
  const QVariant value = store_.value(keyOf(key));
  if (!value.isValid()) return std::nullopt;
  return value.toBool();
}

void QtSettings::setFlag(std::string_view key, bool value) { store_.setValue(keyOf(key), value); }

std::vector<std::string> QtSettings::list(std::string_view key) const {
  std::vector<std::string> values;
  // Paths as the system has them: any bytes, not only UTF-8.
  for (const QString& value : store_.value(keyOf(key)).toStringList())
    values.push_back(QFile::encodeName(value).toStdString());
  return values;
}

void QtSettings::setList(std::string_view key, const std::vector<std::string>& values) {
  QStringList stored;
  for (const std::string& value : values) stored.push_back(QFile::decodeName(value.c_str()));
  store_.setValue(keyOf(key), stored);
}

}  // namespace marivel
