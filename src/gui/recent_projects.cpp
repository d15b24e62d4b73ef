#include "gui/recent_projects.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>

#include "gui/plain_text.h"
#include "gui/widget_helpers.h"

namespace lpj {
namespace {

// A menu item shows at most about this many characters of a path, its
// middle elided; the tooltip holds the whole path.
constexpr int kShownCharacters = 80;

}  // namespace

QString RecentProjectName(const QString& file) {
  QFileInfo info(file);
  QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QStringList WithRecentProject(const QStringList& recent, const QString& file) {
  QStringList result{RecentProjectName(file)};
  for (const QString& entry : ExistingRecentProjects(recent))
    if (entry != result.front() && result.size() < kMaxRecentProjects) result << entry;
  return result;
}

QStringList ExistingRecentProjects(const QStringList& recent) {
  QStringList result;
  for (const QString& entry : recent) {
    if (result.size() == kMaxRecentProjects) break;
    if (!IsExistingFile(entry)) continue;
    QString name = RecentProjectName(entry);
    if (!result.contains(name)) result << name;
  }
  return result;
}

TRecentProjectsMenu::TRecentProjectsMenu(QWidget* parent) : QMenu("&Recent Projects", parent) {
  setObjectName("miRecentProjects");
  setToolTipsVisible(true);
  connect(this, &QMenu::aboutToShow, this, &TRecentProjectsMenu::Rebuild);
  Rebuild();
}

void TRecentProjectsMenu::SetProjects(const QStringList& projects) {
  projects_ = ExistingRecentProjects(projects);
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
  const QFontMetrics metrics(font());
  for (int i = 0; i < shown.size(); ++i) {
    QString file = shown[i];
    QString name = metrics.elidedText(VisibleText(file), Qt::ElideMiddle, kShownCharacters * metrics.averageCharWidth());
    // An ampersand of the path is shown, not taken as a mnemonic.
    QAction* item = addAction(QString("&%1 %2").arg(i + 1).arg(name.replace('&', "&&")));
    item->setToolTip(PlainToolTip(VisibleText(file)));
    item->setObjectName("miRecentProject");
    item->setData(file);
    connect(item, &QAction::triggered, this, [this, file] { emit chosen(file); });
  }
  menuAction()->setEnabled(!shown.isEmpty());
}

}  // namespace lpj
