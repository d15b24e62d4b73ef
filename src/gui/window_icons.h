// The icons of the desktop program's windows.
#pragma once

#include <QIcon>

namespace lpj {

// The program's icon, the one its desktop entry names ("lpj2qdx"): taken
// from the icon theme where an installed copy put it and Qt can draw it,
// else drawn by the program in the same picture as packaging/lpj2qdx.svg.
QIcon ProgramIcon();

// The progress dialog's icon: a page being written, its bar part filled.
QIcon ProgressIcon();

}  // namespace lpj
