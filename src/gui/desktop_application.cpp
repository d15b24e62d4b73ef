#include "gui/desktop_application.h"

#include <QApplication>

#include "gui/window_icons.h"

namespace lpj {

void ConfigureDesktopApplication() {
  QApplication::setApplicationName("lpj2qdx");
  QApplication::setDesktopFileName("lpj2qdx");
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace lpj
