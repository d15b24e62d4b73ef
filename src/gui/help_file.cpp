#include "gui/help_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lpj {

QString HelpFileName() {
  const QString dir = QCoreApplication::applicationDirPath();
  const QString beside = dir + "/Help_Files/lpj2qdx User Manual.htm";
  const QString installed = dir + "/" LPJ2QDX_DOC_FROM_BIN "/lpj2qdx User Manual.htm";
  if (!QFileInfo(beside).isFile() && QFileInfo(installed).isFile()) return QDir::cleanPath(installed);
  return beside;
}

}  // namespace lpj
