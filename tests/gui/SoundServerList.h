// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <string>
#include <vector>

namespace marivel::testing {

// One entry of what the sound server lists (a stream, a client): its fields by name
// ("Driver": "protocol-native.c") and its properties ("application.name": "Marivel"), in one
// map.
using ServerEntry = std::map<std::string, std::string>;

// The entries of `pactl list KIND` (sink-inputs, clients) that belong to this process.
inline std::vector<ServerEntry> entriesOfThisProcess(const QString& kind) {
  QProcess pactl;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", "C");  // pactl translates its field names
  pactl.setProcessEnvironment(environment);
  pactl.start("pactl", {"list", kind});
  pactl.waitForFinished(5000);
  std::vector<ServerEntry> entries;
  for (const QString& line : QString::fromUtf8(pactl.readAllStandardOutput()).split('\n')) {
    const QString item = line.trimmed();
    if (!line.startsWith('\t')) {
      if (!item.isEmpty()) entries.emplace_back();  // "Sink Input #12"
      continue;
    }
    if (entries.empty()) continue;
    if (const qsizetype is = item.indexOf(" = \""); is > 0 && item.endsWith('"')) {
      entries.back()[item.left(is).toStdString()] = item.mid(is + 4).chopped(1).toStdString();
    } else if (const qsizetype colon = item.indexOf(": "); colon > 0) {
      entries.back()[item.left(colon).toStdString()] = item.mid(colon + 2).toStdString();
    }
  }
  const std::string pid = std::to_string(QCoreApplication::applicationPid());
  std::erase_if(entries, [&pid](const ServerEntry& e) {
    const auto owner = e.find("application.process.id");
    return owner == e.end() || owner->second != pid;
  });
  return entries;
}

// A stream's sample format ("s16le 1ch 8000Hz"), found by the shape of its value rather than
// by its field's name; empty when the entry has none.
inline std::string sampleFormatOf(const ServerEntry& stream) {
  static const QRegularExpression format(QStringLiteral("^[a-z0-9]+ [0-9]+ch [0-9]+Hz$"));
  for (const auto& [field, value] : stream)
    if (format.match(QString::fromStdString(value)).hasMatch()) return value;
  return {};
}

}  // namespace marivel::testing
