// What the desktop program sets on its QApplication before the first window.
#pragma once

namespace lpj {

// The application's name (the message boxes' title) and the desktop entry
// it belongs to. The program ends when the main window closes, not when its
// last window does.
void ConfigureDesktopApplication();

}  // namespace lpj
