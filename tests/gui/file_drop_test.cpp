// Files dropped on the main window: a project becomes the project file, a
// DRC file the DRC file; anything else is refused at the drag's entry, so
// the no-drop cursor shows.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "gui/main_window.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::Name;
using test::TempDir;

// Drags `data` onto `target` and drops it there when the drag is taken, as
// Qt delivers a drag to the widget under the cursor. True when it was taken.
bool Drop(QWidget* target, const QMimeData& data) {
  QPointF centre = QRectF(target->rect()).center();
  QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(centre.toPoint(), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  EXPECT_TRUE(move.isAccepted());
  QDropEvent drop(centre, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(drop.isAccepted());
  return true;
}

class FileDropTest : public testing::Test {
 protected:
  FileDropTest() {
    for (const char* name : {"app.lpj", "app.drc", "other.lpj", "APP.LPJ", "notes.txt", "app"})
      test::WriteProject(dir_.Path(name), 1);
    std::filesystem::create_directory(dir_.Path("folder.lpj"));
  }

  QUrl Url(const char* name) const { return QUrl::fromLocalFile(Name(dir_.Path(name))); }

  TempDir dir_;
};

TEST_F(FileDropTest, ProjectsAndDrcFilesAreTakenAnythingElseRefused) {
  struct Case {
    const char* name;
    std::vector<QUrl> urls;
    bool javaTarget;
    const char* project;  // what the edits hold after the drop (null: as before)
    const char* drc;
  };
  const Case cases[] = {
      {"a project", {Url("app.lpj")}, false, "app.lpj", nullptr},
      {"a DRC file", {Url("app.drc")}, false, nullptr, "app.drc"},
      {"one of each", {Url("app.drc"), Url("app.lpj")}, false, "app.lpj", "app.drc"},
      {"an extension in capitals", {Url("APP.LPJ")}, false, "APP.LPJ", nullptr},
      {"a project with a Java target", {Url("app.lpj")}, true, "app.lpj", nullptr},
      {"a text file", {Url("notes.txt")}, false, nullptr, nullptr},
      {"a file without extension", {Url("app")}, false, nullptr, nullptr},
      {"a project and a text file", {Url("app.lpj"), Url("notes.txt")}, false, nullptr, nullptr},
      {"two projects", {Url("app.lpj"), Url("other.lpj")}, false, nullptr, nullptr},
      {"a project that does not exist", {Url("gone.lpj")}, false, nullptr, nullptr},
      {"a folder", {Url("folder.lpj")}, false, nullptr, nullptr},
      {"a project far away", {QUrl("https://example.org/app.lpj")}, false, nullptr, nullptr},
      {"a DRC file with a Java target", {Url("app.drc")}, true, nullptr, nullptr},
      {"no file", {}, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    QMimeData data;
    data.setUrls(QList<QUrl>(c.urls.begin(), c.urls.end()));
    TfrmDictionary w;
    if (c.javaTarget) Child<QRadioButton>(w, "rbJavaTarget")->setChecked(true);
    auto* project = Child<QLineEdit>(w, "edFileName");
    auto* drc = Child<QLineEdit>(w, "edDrcFileName");
    // The window itself, the edits and the log, which take drops of their own.
    for (QWidget* target : {static_cast<QWidget*>(&w), static_cast<QWidget*>(project), static_cast<QWidget*>(drc),
                            Child<QPlainTextEdit>(w, "memLog")->viewport()}) {
      SCOPED_TRACE(std::string(c.name) + " on " + target->objectName().toStdString());
      project->setText("before.lpj");
      drc->setText("before.drc");
      EXPECT_EQ(Drop(target, data), c.project || c.drc);
      EXPECT_EQ(project->text(), c.project ? Name(dir_.Path(c.project)) : "before.lpj");
      EXPECT_EQ(drc->text(), c.drc ? Name(dir_.Path(c.drc)) : "before.drc");
    }
    QStringList recent = c.project ? QStringList{Name(dir_.Path(c.project))} : QStringList();
    EXPECT_EQ(w.CurrentSettings().RecentProjects, recent) << c.name;
  }
}

TEST_F(FileDropTest, TextStillGoesIntoAnEdit) {
  TfrmDictionary w;
  auto* project = Child<QLineEdit>(w, "edFileName");
  QMimeData text;
  text.setText("typed.lpj");
  EXPECT_TRUE(Drop(project, text)) << "the edit takes text as it always did";
  EXPECT_EQ(project->text(), "typed.lpj");
}

}  // namespace
}  // namespace lpj
