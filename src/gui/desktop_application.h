// What the desktop program sets on its QApplication before the first window,
// and its main window as the program opens it.
#pragma once

#include <memory>

#include <QStringList>

namespace lpj {

class TfrmDictionary;

// The application's name (the message boxes' title), its organisation, the
// desktop entry it belongs to and the program's icon, which every window
// without one of its own shows. The program ends when the main window
// closes, not when its last window does.
void ConfigureDesktopApplication();

// The main window with the settings remembered last; a project named in
// `arguments` (the program's, its own name first) replaces the remembered one.
std::unique_ptr<TfrmDictionary> CreateMainWindow(const QStringList& arguments);

}  // namespace lpj
