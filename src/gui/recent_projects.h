// The projects used last, for the File menu's "Recent Projects".
#pragma once

#include <QMenu>
#include <QString>
#include <QStringList>

namespace lpj {

constexpr int kMaxRecentProjects = 8;

// The name under which `file` is listed: its canonical path (links and "."
// and ".." resolved), so that one file is listed once; for a file that does
// not exist, its absolute path cleaned.
QString RecentProjectName(const QString& file);

// `recent` (most recent first) with `file` put in front: an earlier entry of
// the same file moves there, files that no longer exist are left out, and at
// most kMaxRecentProjects remain. Every entry is a RecentProjectName.
QStringList WithRecentProject(const QStringList& recent, const QString& file);

// The entries of `recent` that name existing files, as RecentProjectNames,
// in order, each once, at most kMaxRecentProjects.
QStringList ExistingRecentProjects(const QStringList& recent);

// The submenu: one item per existing recent project, "&1 path" to "&8 path"
// (a long path elided in the middle, bidirectional controls shown as
// \uHHHH; the whole path in the tooltip); disabled when there is none. The
// list it keeps, and so remembers, holds only existing files. Choosing an
// item emits chosen().
class TRecentProjectsMenu : public QMenu {
  Q_OBJECT

 public:
  explicit TRecentProjectsMenu(QWidget* parent);

  const QStringList& Projects() const { return projects_; }
  void SetProjects(const QStringList& projects);
  // Puts `file` in front (WithRecentProject).
  void Add(const QString& file);
  // Lists the projects again: files may have come or gone since.
  void Rebuild();

 signals:
  void chosen(const QString& file);

 private:
  QStringList projects_;
};

}  // namespace lpj
