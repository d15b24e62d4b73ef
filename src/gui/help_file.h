// Where the desktop program finds its user manual.
#pragma once

#include <QString>

class QWidget;

namespace lpj {

// "Help_Files/lpj2qdx User Manual.htm" in the executable's folder, as the
// program has always looked; where that is missing and an installed copy's
// documentation folder has the manual, that one.
QString HelpFileName();

// Opens the manual `fileName` with the desktop's program for it. Says so in
// a message box, naming the file, when it is missing or no program could
// show it.
void ShowHelpFile(QWidget* parent, const QString& fileName);

}  // namespace lpj
