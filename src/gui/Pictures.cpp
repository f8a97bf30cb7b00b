// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include "gui/Pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace marivel {

namespace {

// Paints the button pictures in code, each call building a new icon. The arrow is one polygon
// painted twice with different colours, while the bars come from a character map and the triangles
// from two point lists. Backgrounds start transparent, so the button shows through.
QPixmap arrow(QColor fill, QColor outline) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const QPolygon shape({{5, 1}, {10, 1}, {10, 8}, {14, 8}, {7, 14}, {1, 8}, {5, 8}});
  painter.setPen(outline);
  painter.setBrush(fill);
  painter.drawPolygon(shape);
  return pixmap;
}

}  // namespace

QIcon overlayArrowIcon() {
  QIcon icon;
  icon.addPixmap(arrow(QColor(255, 0, 0), Qt::black), QIcon::Normal);
  icon.addPixmap(arrow(QColor(192, 192, 192), QColor(128, 128, 128)), QIcon::Disabled);
  return icon;
}

QIcon fitPeriodIcon() {
  constexpr const char* rows[] = {
      "#.........#", "#..#...#..#", "#.##...##.#", "###########",
      "#.##...##.#", "#..#...#..#", "#.........#",
  };
  QImage image(11, 7, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // The 11 x 7 image must match the 7 strings of 11 characters, as its size bounds the indexes
  // into them.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (rows[y][x] == '#') image.setPixelColor(x, y, Qt::black);
  return QIcon(QPixmap::fromImage(image));
}

QIcon triangleIcon(bool pointsRight) {
  QPixmap pixmap(8, 8);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  const QPolygon right({{1, 0}, {5, 4}, {1, 8}});
  // The mirror of the other triangle in the 8 pixel width: x becomes 7 - x, so 1 turns into 6 and
  // 5 into 2.
  const QPolygon left({{6, 0}, {2, 4}, {6, 8}});
  painter.drawPolygon(pointsRight ? right : left);
  return QIcon(pixmap);
}

}  // namespace marivel
