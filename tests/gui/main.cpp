// The GUI tests run with one QApplication on the offscreen platform.
#include <cstdlib>

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("LPJ2QDX_ANSI_CODEPAGE", "1252", 0);
  QApplication app(argc, argv);
  QApplication::setApplicationName("lpj2qdx");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
