// The File menu's recent projects: most recent first, at most eight, files
// that are gone left out; choosing one fills in the project name, and the
// list is remembered with the other settings.
#include <filesystem>
#include <string>

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include "gui/main_window.h"
#include "gui/recent_projects.h"
#include "gui/settings.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::Name;
using test::TempDir;

// Makes `folder` the current folder while it lives.
class TCurrentFolder {
 public:
  explicit TCurrentFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
  ~TCurrentFolder() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_ = std::filesystem::current_path();
};

// Projects p0.lpj to p<count-1>.lpj in `dir`.
QStringList Projects(const TempDir& dir, int count) {
  QStringList names;
  for (int i = 0; i < count; ++i) {
    auto file = dir.Path("p" + std::to_string(i) + ".lpj");
    test::WriteProject(file, 1);
    names << Name(file);
  }
  return names;
}

// The menu's items as the user reads them, after it has been opened.
QStringList Items(QMenu& menu) {
  emit menu.aboutToShow();
  QStringList texts;
  for (QAction* item : menu.actions()) texts << item->text();
  return texts;
}

TEST(RecentProjects, MostRecentFirstAtMostEightMissingLeftOut) {
  TempDir dir;
  QStringList p = Projects(dir, 10);
  TRecentProjectsMenu menu(nullptr);
  EXPECT_TRUE(Items(menu).isEmpty());
  EXPECT_FALSE(menu.menuAction()->isEnabled()) << "nothing to choose";

  for (const QString& project : p) menu.Add(project);
  EXPECT_EQ(menu.Projects(), QStringList({p[9], p[8], p[7], p[6], p[5], p[4], p[3], p[2]}));
  EXPECT_TRUE(menu.menuAction()->isEnabled());

  menu.Add(p[5]);  // used again: moves to the front, once
  EXPECT_EQ(menu.Projects(), QStringList({p[5], p[9], p[8], p[7], p[6], p[4], p[3], p[2]}));

  std::filesystem::remove(p[8].toStdString());
  std::filesystem::remove(p[2].toStdString());
  EXPECT_EQ(Items(menu), QStringList({"&1 " + p[5], "&2 " + p[9], "&3 " + p[7], "&4 " + p[6], "&5 " + p[4],
                                      "&6 " + p[3]}));
  menu.Add(p[0]);  // the gone ones make room
  EXPECT_EQ(menu.Projects(), QStringList({p[0], p[5], p[9], p[7], p[6], p[4], p[3]}));

  // A relative name is listed as the absolute one.
  {
    TCurrentFolder inDir(dir.path());
    menu.Add("p1.lpj");
  }
  EXPECT_EQ(menu.Projects().front(), p[1]);
}

TEST(RecentProjects, AnAmpersandOfAPathIsShownNotUnderlined) {
  TempDir dir;
  auto file = dir.Path("R&D.lpj");
  test::WriteProject(file, 1);
  TRecentProjectsMenu menu(nullptr);
  menu.Add(Name(file));
  QString shown = Name(file).replace("&", "&&");
  EXPECT_EQ(Items(menu), QStringList{"&1 " + shown});
}

TEST(RecentProjects, ChoosingOneFillsInTheProjectAndTheListIsRemembered) {
  TempDir dir;
  QStringList p = Projects(dir, 3);
  TDesktopSettings remembered;
  remembered.ProjectFile = p[0];
  remembered.RecentProjects = {p[0], p[1], Name(dir.Path("gone.lpj")), p[2]};
  WriteDesktopSettings(remembered);

  TfrmDictionary window;
  auto* menu = Child<QMenu>(window, "miRecentProjects");
  EXPECT_EQ(menu->menuAction()->text(), "&Recent Projects");
  EXPECT_TRUE(Child<QMenu>(window, "miFile")->actions().contains(menu->menuAction()));
  emit Child<QMenu>(window, "miFile")->aboutToShow();
  QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[1]->text(), "&2 " + p[1]);

  items[2]->trigger();
  EXPECT_EQ(Child<QLineEdit>(window, "edFileName")->text(), p[2]);
  EXPECT_EQ(window.CurrentSettings().RecentProjects, QStringList({p[2], p[0], p[1]}));
  window.close();
  EXPECT_EQ(ReadDesktopSettings().RecentProjects, QStringList({p[2], p[0], p[1]}));
}

}  // namespace
}  // namespace lpj
