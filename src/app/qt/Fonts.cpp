// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "app/qt/Fonts.h"

#include <QStringList>

namespace marivel {

namespace {

QFont fontOf(const QStringList& families, int pixelHeight, bool bold) {
  QFont font;
  // A family list alone does not reach widgets whose font was set before it on some
  // platforms: set the first family too.
  font.setFamily(families.front());
  font.setFamilies(families);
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
