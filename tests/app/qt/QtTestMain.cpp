// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: Marivel developers
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Marivel"));
  return RUN_ALL_TESTS();
}
