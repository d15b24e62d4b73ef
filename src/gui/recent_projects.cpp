#include "gui/recent_projects.h"

#include <QAction>
#include <QFileInfo>

#include "gui/widget_helpers.h"

namespace lpj {

QStringList WithRecentProject(const QStringList& recent, const QString& file) {
  QString name = QFileInfo(file).absoluteFilePath();
  QStringList result{name};
  for (const QString& entry : recent)
    if (entry != name && IsExistingFile(entry) && result.size() < kMaxRecentProjects) result << entry;
  return result;
}

QStringList ExistingRecentProjects(const QStringList& recent) {
  QStringList result;
  for (const QString& entry : recent)
    if (IsExistingFile(entry) && result.size() < kMaxRecentProjects) result << entry;
  return result;
}

TRecentProjectsMenu::TRecentProjectsMenu(QWidget* parent) : QMenu("&Recent Projects", parent) {
  setObjectName("miRecentProjects");
  connect(this, &QMenu::aboutToShow, this, &TRecentProjectsMenu::Rebuild);
  Rebuild();
}

void TRecentProjectsMenu::SetProjects(const QStringList& projects) {
  projects_ = projects;
  Rebuild();
}

void TRecentProjectsMenu::Add(const QString& file) { SetProjects(WithRecentProject(projects_, file)); }

void TRecentProjectsMenu::Rebuild() {
  // Later: the item chosen may be the one whose signal is running now.
  for (QAction* old : actions()) {
    removeAction(old);
    old->deleteLater();
  }
  QStringList shown = ExistingRecentProjects(projects_);
  for (int i = 0; i < shown.size(); ++i) {
    QString file = shown[i];
    // An ampersand of the path is shown, not taken as a mnemonic.
    QAction* item = addAction(QString("&%1 %2").arg(i + 1).arg(QString(file).replace('&', "&&")));
    item->setObjectName("miRecentProject");
    item->setData(file);
    connect(item, &QAction::triggered, this, [this, file] { emit chosen(file); });
  }
  menuAction()->setEnabled(!shown.isEmpty());
}

}  // namespace lpj
