/*
 * Sets the application-wide Qt properties and builds the main window, which the caller then owns.
 */
#include "gui/desktop_application.h"

#include <QApplication>

#include "gui/main_window.h"
#include "gui/window_icons.h"

namespace lpj {

void ConfigureDesktopApplication() {
  QApplication::setOrganizationName("Lexora");
  QApplication::setApplicationName("lpj2qdx");
  QApplication::setDesktopFileName("lpj2qdx");
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setQuitOnLastWindowClosed(false);
}

std::unique_ptr<TfrmDictionary> CreateMainWindow(const QStringList& arguments) {
  auto window = std::make_unique<TfrmDictionary>();
  // Only the first argument after the program's name is used; further ones are ignored.
  if (arguments.size() > 1) window->SetProjectFileName(arguments[1]);
  return window;
}

}  // namespace lpj
