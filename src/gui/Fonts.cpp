// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace marivel {

namespace {

QFont fontOf(const QStringList& families, int pixelHeight, bool bold) {
  QFont font;
  // The first of the families that is installed, alone: a list would make the others
  // fallbacks, which Qt then sorts the whole font collection for at every first use of a
  // size and script. Fontconfig still finds a face for a character the chosen one lacks.
  const auto installed = std::find_if(families.begin(), families.end(), [](const QString& family) {
    return QFontDatabase::hasFamily(family);
  });
  if (installed != families.end()) {
    font.setFamily(*installed);
  } else {
    // A family list alone does not reach widgets whose font was set before it on some
    // platforms: set the first family too.
    font.setFamily(families.front());
    font.setFamilies(families);
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont designFont(int pixelHeight, bool bold) {
  return fontOf(
      {QStringLiteral("MS PGothic"), QStringLiteral("Ume P Gothic"), QStringLiteral("IPAPGothic")},
      pixelHeight, bold);
}

QFont systemFont(int pixelHeight) {
  // The Japanese system face is a plain gothic; Debian's proportional one keeps the lines
  // inside the box at the designed height.
  return fontOf({QStringLiteral("IPAPGothic"), QStringLiteral("Sans Serif")}, pixelHeight, false);
}

}  // namespace marivel
