// Markup in anything that comes from a file, a path or a project stays text
// in every widget of the desktop program: labels, message boxes, tooltips,
// the recent projects; and nothing there can disguise a name.
#include <filesystem>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "gui/conversion_workers.h"
#include "gui/main_window.h"
#include "gui/plain_text.h"
#include "gui/recent_projects.h"
#include "gui/settings.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::Name;
using test::TMessageBoxAnswerer;
using test::TempDir;
using test::WaitFor;

// A checked run of `project` through the window.
void RunChecked(TfrmDictionary& window, const QString& project) {
  Child<QCheckBox>(window, "cbxCheckTranslations")->setChecked(true);
  Child<QLineEdit>(window, "edFileName")->setText(project);
  auto* button = Child<QPushButton>(window, "btnOK");
  button->click();
  // The button coming back is taken as the end of the run. ASSERT_TRUE leaves only this helper, so
  // after a timeout the join below is skipped and the calling test goes on.
  ASSERT_TRUE(WaitFor([button] { return button->isEnabled(); }));
  TConversionWorkers::Instance().JoinAll();
}

TEST(PlainText, MarkupFromFilesPathsAndProjectsIsShownAsText) {
  // No closing tag, because its slash would split the name into two path components when the same
  // text serves as a file name.
  const QString marker = "<h1>Big<img src=x width=30000>";
  TempDir dir;
  // The project's file name, its dictionary's, a row name and a translation.
  const std::filesystem::path project = dir.Path("<h1>Big<img src=x width=30000>.lpj");
  // Inside the XML the marker has to be escaped, or the parser would take it for elements. The
  // native text holds a %s that the translation lacks, a difference for the checked run to look
  // at.
  test::WriteFile(project.string(),
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project>\n"
                  "<native_encoding><code>en_US</code></native_encoding>\n"
                  "<languages><language>de_DE</language></languages>\n"
                  "<targets><target scanner=\"{24B4F2FC-A33F-46E2-A77A-39062298923A}\"><stringdata>\n"
                  "<row name=\"&lt;h1&gt;Big&lt;img src=x width=30000&gt;\"><native>\"%s\"</native>"
                  "<lang id=\"de_DE\">\"&lt;h1&gt;Big&lt;img src=x width=30000&gt;\"</lang></row>\n"
                  "</stringdata></target></targets>\n</project>\n");
  TfrmDictionary window;
  window.show();
  RunChecked(window, Name(project));
  // Proves that the run got as far as writing the dictionary; without it the check for rendered
  // markup could pass merely because nothing was shown.
  ASSERT_TRUE(std::filesystem::exists(dir.Path("<h1>Big<img src=x width=30000>.qdx")));
  emit Child<QMenu>(window, "miFile")->aboutToShow();  // the recent projects' items
  EXPECT_EQ(test::MarkupRendered(marker), QStringList());

  // A project that is not there, and one that cannot be read: named in
  // message boxes.
  TMessageBoxAnswerer answerer;
  // The answerer exists only from here on, so its texts are those of these two runs. The first
  // name is never written to disk; the second file holds a <project> that is never closed.
  RunChecked(window, Name(dir.Path("<h1>Big<img src=x width=30000>gone.lpj")));
  test::WriteFile(dir.Path("<h1>Big<img src=x width=30000>bad.lpj").string(), "<project>");
  RunChecked(window, Name(dir.Path("<h1>Big<img src=x width=30000>bad.lpj")));
  // An ASSERT, since the next two lines index the list and a missing message would put them out of
  // range.
  ASSERT_EQ(answerer.Texts().size(), 2);
  EXPECT_TRUE(answerer.Texts()[0].contains(marker));
  EXPECT_TRUE(answerer.Texts()[1].contains(marker));
  EXPECT_EQ(answerer.RichTexts(), QStringList());
}

// Direction controls become a backslash, a u and four hex digits, and line breaks and tabs their
// two-character escapes, while ordinary letters beyond ASCII pass unchanged.
TEST(PlainText, VisibleTextShowsWhatCouldDisguiseAName) {
  const struct {
    QString text, visible;
  } cases[] = {
      {"plain.lpj", "plain.lpj"},
      {QString::fromUtf16(u"report\u202Eexe.lpj"), "report\\u202Eexe.lpj"},
      {QString::fromUtf16(u"a\u2066b\u2069c\u200Fd\u061C"), "a\\u2066b\\u2069c\\u200Fd\\u061C"},
      {"two\nlines\ttab", "two\\nlines\\ttab"},
      {QString::fromUtf16(u"\u00e9\u4e2d"), QString::fromUtf16(u"\u00e9\u4e2d")},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.text), c.visible) << c.text.toStdString();
}

TEST(PlainText, RecentProjectsAreListedOnceUndisguisedAndShort) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("sub"));
  const std::filesystem::path file = dir.Path("sub/p.lpj");
  test::WriteProject(file, 1);
  std::filesystem::create_symlink(file, dir.Path("link.lpj"));
  TRecentProjectsMenu menu(nullptr);
  // Three spellings of one path and a symbolic link to it. The list must reduce all four to the
  // name of the real file, so comparing the strings as given would not be enough.
  for (const char* variant : {"sub/p.lpj", "sub/./p.lpj", "sub/../sub/p.lpj", "link.lpj"})
    menu.Add(Name(dir.Path(variant)));
  EXPECT_EQ(menu.Projects(), QStringList{RecentProjectName(Name(file))});

  // A right-to-left override, and a path of 4,000 characters.
  const std::filesystem::path disguised = dir.Path(QString::fromUtf16(u"invoice\u202Etxt.lpj").toStdString());
  test::WriteProject(disguised, 1);
  // Each step adds 201 characters, a slash and 200 letters, so the loop ends with 3,900 to 4,100.
  // One component of that length would exceed the 255 bytes that Linux file systems commonly allow
  // for a name.
  std::filesystem::path deep = dir.path();
  while (deep.string().size() < 3900) deep /= std::string(200, 'd');
  std::filesystem::create_directories(deep);
  test::WriteProject(deep / "deep.lpj", 1);
  menu.Add(Name(disguised));
  menu.Add(Name(deep / "deep.lpj"));
  emit menu.aboutToShow();
  QList<QAction*> items = menu.actions();
  // Most recent first: the deep path was added last and is item 0, the disguised name is item 1
  // and p.lpj is item 2.
  ASSERT_EQ(items.size(), 3);
  EXPECT_LT(items[0]->text().size(), 200) << "elided in the middle";
  EXPECT_TRUE(items[0]->text().endsWith("/deep.lpj"));
  EXPECT_TRUE(items[0]->toolTip().contains("deep.lpj"));
  EXPECT_TRUE(items[1]->text().endsWith("invoice\\u202Etxt.lpj"));
  EXPECT_FALSE(items[1]->text().contains(QChar(0x202E)));
}

TEST(PlainText, RecentProjectsThatAreGoneLeaveTheSettingsFile) {
  TempDir dir;
  test::WriteProject(dir.Path("kept.lpj"), 1);
  TDesktopSettings remembered;
  // One file that was never created and two spellings of one that was. The window reads the list
  // when it is built and writes it back on closing, so a single entry must remain although no menu
  // was ever opened.
  remembered.RecentProjects = {Name(dir.Path("gone.lpj")), Name(dir.Path("kept.lpj")), Name(dir.Path("./kept.lpj"))};
  WriteDesktopSettings(remembered);
  TfrmDictionary window;
  window.close();
  EXPECT_EQ(ReadDesktopSettings().RecentProjects, QStringList{RecentProjectName(Name(dir.Path("kept.lpj")))});
}

}  // namespace
}  // namespace lpj
