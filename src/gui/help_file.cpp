/*
 * Picks the path of the manual and, separately, hands a path to the desktop, with a message box
 * for each way that can fail.
 */
#include "gui/help_file.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "gui/message_box.h"
#include "gui/widget_helpers.h"

namespace lpj {

QString HelpFileName() {
  const QString dir = QCoreApplication::applicationDirPath();
  const QString beside = dir + "/Help_Files/lpj2qdx User Manual.htm";
  const QString installed = dir + "/" LPJ2QDX_DOC_FROM_BIN "/lpj2qdx User Manual.htm";
  // The installed copy wins only if it exists and the other doesn't; with neither, the path beside
  // the program is returned and ShowHelpFile reports it missing.
  if (!QFileInfo(beside).isFile() && QFileInfo(installed).isFile()) return QDir::cleanPath(installed);
  return beside;
}

void ShowHelpFile(QWidget* parent, const QString& fileName) {
  if (!IsExistingFile(fileName)) {
    ShowMessage(parent, "Error: Help file not found!");
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)))
    ShowMessage(parent,
                QString("No program could be found to show the manual. Open this file in a web browser:\n%1")
                    .arg(QDir::toNativeSeparators(fileName)),
                QMessageBox::Warning);
}

}  // namespace lpj
