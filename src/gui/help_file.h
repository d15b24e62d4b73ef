// Where the desktop program finds its user manual.
#pragma once

#include <QString>

namespace lpj {

// "Help_Files/lpj2qdx User Manual.htm" in the executable's folder, as the
// program has always looked; where that is missing and an installed copy's
// documentation folder has the manual, that one.
QString HelpFileName();

}  // namespace lpj
