// What the desktop program sets on its QApplication before the first window.
#pragma once

namespace lpj {

// The application's name (the message boxes' title), the desktop entry it
// belongs to and the program's icon, which every window without one of its
// own shows. The program ends when the main window closes, not when its
// last window does.
void ConfigureDesktopApplication();

}  // namespace lpj
