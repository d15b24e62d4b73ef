#include "gui/desktop_application.h"

#include <QApplication>

namespace lpj {

void ConfigureDesktopApplication() {
  QApplication::setApplicationName("lpj2qdx");
  QApplication::setDesktopFileName("lpj2qdx");
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace lpj
