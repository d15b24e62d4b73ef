// Remembered settings: what the main window shows when it closes comes back
// at the next start, from the user's configuration folder; a project on the
// command line wins over the remembered one.
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <filesystem>
#include <functional>
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "gui/desktop_application.h"
#include "gui/main_window.h"
#include "gui/settings.h"
#include "gui/statistics_page.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::Name;
using test::ScopedEnv;
using test::TMessageBoxAnswerer;
using test::TempDir;

// A window that starts, is set by `set`, and closes: what the user left.
void UseAndClose(const std::function<void(TfrmDictionary&)>& set) {
  // Closing is what saves the settings, so `set` has to run before it. The window is gone on
  // return: a caller may copy values out of `set`, but not keep pointers to its widgets.
  TfrmDictionary window;
  set(window);
  window.close();
}

TEST(Settings, EveryOptionComesBackAtTheNextStart) {
  TempDir dir;
  test::WriteProject(dir.Path("app.lpj"));
  struct Case {
    const char* name;
    std::function<void(TfrmDictionary&)> set;
  };
  const Case cases[] = {
      {"every option away from its default",
       [&dir](TfrmDictionary& w) {
         Child<QLineEdit>(w, "edFileName")->setText(Name(dir.Path("app.lpj")));
         Child<QLineEdit>(w, "edDrcFileName")->setText(Name(dir.Path("app.drc")));
         Child<QCheckBox>(w, "cbxCheckTranslations")->setChecked(true);
         Child<QRadioButton>(w, "rbUnicode")->setChecked(true);
         Child<QComboBox>(w, "cbQDXFileVersion")->setEditText("4");
         Child<QRadioButton>(w, "rbContextSensitiveStrings")->setChecked(true);
         Child<QCheckBox>(w, "cbxPreprocess")->setChecked(true);
         // Chosen last, after the DRC name and the preprocess box that a Java target disables have
         // been filled in. The case therefore also shows that values in disabled controls are
         // saved and restored.
         Child<QRadioButton>(w, "rbJavaTarget")->setChecked(true);
         Child<TStatisticsPage>(w, "shtStatistics")->SetReportFolder(Name(dir.Path("reports")));
       }},
      {"a first start's defaults", [](TfrmDictionary&) {}},
      {"VCL target, files that do not exist, an emptied version box",
       [](TfrmDictionary& w) {
         // Neither path exists and the second is relative; both must come back letter for letter,
         // neither dropped nor made absolute.
         Child<QLineEdit>(w, "edFileName")->setText("/nonexistent/gone.lpj");
         Child<QLineEdit>(w, "edDrcFileName")->setText("relative/gone.drc");
         Child<QRadioButton>(w, "rbContextSensitiveStrings")->setChecked(true);
         // An empty version is a value of its own: if reading took it for a missing one, the
         // default would come back instead.
         Child<QComboBox>(w, "cbQDXFileVersion")->setEditText("");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that the defaults case starts with nothing remembered instead
    // of with what the case before it saved.
    TempDir config;
    ScopedEnv configEnv("XDG_CONFIG_HOME", config.path());
    TfrmDictionary first;
    c.set(first);
    // Taken before the close and compared as a whole with the next window's settings, so a field
    // that is not saved or not restored fails the test even if no case names it.
    TDesktopSettings left = first.CurrentSettings();
    first.close();

    TfrmDictionary next;
    EXPECT_EQ(next.CurrentSettings(), left);
    // The controls that only apply to VCL targets follow the restored type.
    for (const char* name : {"rbFlatStrings", "cbxPreprocess", "edDrcFileName", "sbtnSelectDrcFileName"})
      EXPECT_EQ(Child<QWidget>(next, name)->isEnabled(), !left.JavaTarget) << name;
    // Holds for both target types, unlike the controls in the loop above.
    EXPECT_FALSE(Child<QRadioButton>(next, "rbUTF8")->isEnabled());
  }
}

// The window's size and the Statistics page's splitter come back; a size
// smaller than the layout gives the layout's; a remembered big-endian byte
// order gives little-endian, the only one written.
TEST(Settings, WindowSizeAndSplitterComeBack) {
  QSize size;
  QByteArray splitter;
  UseAndClose([&](TfrmDictionary& w) {
    auto* page = Child<TStatisticsPage>(w, "shtStatistics");
    page->ShowResult(TConversionResult(), true);
    Child<QTabWidget>(w, "TntPageControl1")->setCurrentWidget(page);
    w.show();
    // Relative to the current size, so the result differs from the layout's own size whatever the
    // fonts and style make of that.
    w.resize(w.size() + QSize(150, 220));
    auto* split = Child<QSplitter>(w, "splStatistics");
    // The page has to be current and the window shown before the splitter has a real extent to
    // divide.
    ASSERT_TRUE(test::WaitFor([split] { return split->isVisible(); }));
    // QSplitter treats these numbers as proportions of the space it has, so the panes need not end
    // up at 50, 200 and 100. That is why the saved state is compared and not the numbers.
    split->setSizes({50, 200, 100});
    size = w.size();
    splitter = split->saveState();
  });
  {
    // The block ends this window before the settings are overwritten for the second half of the
    // test.
    TfrmDictionary next;
    EXPECT_EQ(next.size(), size);
    EXPECT_EQ(next.CurrentSettings().StatisticsSplitter, splitter);
  }
  TDesktopSettings small;
  // Far below what the layout needs, so the restored window must fall back to its minimum size
  // hint.
  small.WindowSize = QSize(20, 20);
  small.BigEndian = true;
  WriteDesktopSettings(small);
  TfrmDictionary next;
  EXPECT_EQ(next.size(), next.minimumSizeHint());
  EXPECT_TRUE(Child<QRadioButton>(next, "rbLittleEndian")->isChecked());
  EXPECT_FALSE(next.CurrentSettings().BigEndian);
}

TEST(Settings, TheFileIsInXdgConfigHome) {
  TempDir first, second;
  {
    // The variable is changed within one process and must take effect at once: the file name may
    // not be worked out once and kept. The last lines return to the first folder and find its
    // project again.
    ScopedEnv config("XDG_CONFIG_HOME", first.path());
    UseAndClose([](TfrmDictionary& w) { Child<QLineEdit>(w, "edFileName")->setText("first.lpj"); });
    QString file = Name(first.Path("Lexora/lpj2qdx.conf"));
    EXPECT_EQ(SettingsFileName(), file);
    ASSERT_TRUE(std::filesystem::is_regular_file(file.toStdString()));
    // An ordinary INI file of QSettings, readable with the words it holds.
    QSettings read(file, QSettings::IniFormat);
    EXPECT_EQ(read.value("Files/Project").toString(), "first.lpj");
    // Never set by the test: options left at their defaults are written out too.
    EXPECT_EQ(read.value("QDX/CharacterSet").toString(), "codepage");
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", second.path());
    TfrmDictionary window;
    EXPECT_EQ(Child<QLineEdit>(window, "edFileName")->text(), "") << "nothing remembered in this folder";
  }
  ScopedEnv config("XDG_CONFIG_HOME", first.path());
  TfrmDictionary window;
  EXPECT_EQ(Child<QLineEdit>(window, "edFileName")->text(), "first.lpj");
}

TEST(Settings, WithoutAnAbsoluteXdgConfigHomeTheFolderIsDotConfig) {
  TempDir home;
  ScopedEnv homeEnv("HOME", home.path());
  const QString expected = Name(home.Path(".config/Lexora/lpj2qdx.conf"));
  // Unset, empty and relative. The XDG rules require an absolute path, so each of the three must
  // lead to .config below HOME.
  for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>(""),
                                                  std::optional<std::string>("relative/config")}) {
    SCOPED_TRACE(value.value_or("(unset)"));
    ScopedEnv config("XDG_CONFIG_HOME", value);
    EXPECT_EQ(SettingsFileName(), expected);
  }
}

TEST(Settings, ValuesNotUnderstoodKeepTheirDefaults) {
  QString file = SettingsFileName();
  {
    // QSettings writes its changes out at the latest when it is destroyed, so the block has to end
    // before the file is read back.
    QSettings write(file, QSettings::IniFormat);
    write.setValue("Project/Target", "cobol");
    write.setValue("QDX/CharacterSet", "ebcdic");
    write.setValue("QDX/ByteOrder", "middle");
    write.setValue("QDX/TableFormat", "");
  }
  EXPECT_EQ(ReadDesktopSettings(), TDesktopSettings());

  // UTF-8 is not offered by the window: remembered, it gives the default.
  QSettings(file, QSettings::IniFormat).setValue("QDX/CharacterSet", "utf8");
  TfrmDictionary window;
  EXPECT_TRUE(Child<QRadioButton>(window, "rbCodePage")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(window, "rbUTF8")->isChecked());
}

TEST(Settings, FlagsAreReadOnlyAsTrueOrFalse) {
  // Only the word true counts, in either case. QVariant's own conversion would not do: it takes
  // every string except an empty one, "0" and "false" as true, and so would accept "no", "garbage"
  // and "1".
  const struct {
    const char* value;
    bool expected;
  } cases[] = {{"true", true}, {"TRUE", true}, {"false", false}, {"no", false}, {"garbage", false}, {"1", false}, {"", false}};
  // The file is written directly here and not through QSettings, so its folder has to be made
  // first.
  std::filesystem::create_directories(std::filesystem::path(SettingsFileName().toStdString()).parent_path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    test::WriteFile(SettingsFileName().toStdString(),
                    std::string("[Project]\nCheckTranslations=") + c.value + "\n[QDX]\nPreprocess=" + c.value + "\n");
    TDesktopSettings read = ReadDesktopSettings();
    EXPECT_EQ(read.CheckTranslations, c.expected);
    EXPECT_EQ(read.Preprocess, c.expected);
  }
}

// Whatever stands at the settings path, the start neither hangs nor takes
// it in whole, and the close replaces it with the settings.
TEST(Settings, AHostileSettingsFileGivesTheDefaultsAndIsReplaced) {
  const std::string path = SettingsFileName().toStdString();
  TempDir dir;
  test::WriteProject(dir.Path("app.lpj"));
  const QString project = Name(dir.Path("app.lpj"));
  // Each `make` puts something else at the settings path. `recent` is the number of recent
  // projects that may still be read from it; everything else must be at its default.
  const struct {
    const char* name;
    std::function<void()> make;
    size_t recent;  // recent projects read
  } cases[] = {
      {"an array size of two billion",
       [&] {
         // Claims two billion entries but holds one. Reading has to go by the entries present,
         // since a loop up to the stated size would seem to hang.
         test::WriteFile(path, "[RecentProjects]\nsize=2000000000\n1\\File=" + project.toStdString() + "\n");
       },
       1},
      {"a named pipe without a writer", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, 0},
      {"a file over a mebibyte",
       [&] {
         // The x's alone make 1,048,576 bytes, so the other text takes the file over the mebibyte.
         // The project line at its start is well formed and must still be ignored: the file is
         // refused as a whole, not cut off.
         test::WriteFile(path, "[Files]\nProject=" + project.toStdString() + "\nDrc=" + std::string(1 << 20, 'x') + "\n");
       },
       0},
      {"a folder", [&] { std::filesystem::create_directories(path); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all, because the case before may have left a pipe or a folder in place of a file; the
    // parent folder is then made again if needed.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    c.make();
    TDesktopSettings read = ReadDesktopSettings();
    EXPECT_EQ(read.RecentProjects.size(), c.recent);
    // Checked by its count above and cleared here, so that the rest can be compared with the
    // defaults in one go.
    read.RecentProjects.clear();
    EXPECT_EQ(read, TDesktopSettings());

    TDesktopSettings left;
    left.ProjectFile = project;
    // Has to replace whatever `make` left, even a pipe or a folder, by a regular file that reads
    // back equal.
    WriteDesktopSettings(left);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(ReadDesktopSettings(), left);
  }
}

TEST(Settings, TheCommandLineProjectWinsOverTheRemembered) {
  TDesktopSettings remembered;
  remembered.ProjectFile = "/projects/remembered.lpj";
  remembered.DrcFile = "/projects/remembered.drc";
  remembered.ContextSensitive = true;
  WriteDesktopSettings(remembered);

  // The first argument is the program's own name. Only the project is overridden; the DRC file and
  // the string type still come from the remembered settings.
  std::unique_ptr<TfrmDictionary> window = CreateMainWindow({"lpj2qdx", "/projects/named.lpj"});
  EXPECT_EQ(Child<QLineEdit>(*window, "edFileName")->text(), "/projects/named.lpj");
  EXPECT_EQ(Child<QLineEdit>(*window, "edDrcFileName")->text(), "/projects/remembered.drc");
  EXPECT_TRUE(Child<QRadioButton>(*window, "rbContextSensitiveStrings")->isChecked());

  // The first window was never closed, so the project named on its command line was not saved over
  // the remembered one.
  window = CreateMainWindow({"lpj2qdx"});
  EXPECT_EQ(Child<QLineEdit>(*window, "edFileName")->text(), "/projects/remembered.lpj");
}

TEST(Settings, ARememberedProjectThatIsGoneIsReportedAtTheRun) {
  TempDir dir;
  TDesktopSettings remembered;
  remembered.ProjectFile = Name(dir.Path("gone.lpj"));
  WriteDesktopSettings(remembered);

  TfrmDictionary window;
  EXPECT_EQ(Child<QLineEdit>(window, "edFileName")->text(), remembered.ProjectFile);
  TMessageBoxAnswerer answerer;
  // The texts are compared right after the click with no waiting, so the message has to appear
  // within the click itself.
  Child<QPushButton>(window, "btnOK")->click();
  EXPECT_EQ(answerer.Texts(), QStringList{"File " + remembered.ProjectFile + " not found!!!"});
}

TEST(Settings, DefaultSettingsResetTheRememberedDictionaryOptions) {
  TDesktopSettings remembered;
  remembered.ProjectFile = "a.lpj";
  remembered.JavaTarget = true;
  remembered.CharacterSet = csUnicode;
  remembered.BigEndian = true;
  remembered.FileVersion = "";
  remembered.ContextSensitive = true;
  remembered.Preprocess = true;
  WriteDesktopSettings(remembered);

  TfrmDictionary window;
  Child<QAction>(window, "miDefaultSettings")->trigger();
  // Starts from what was remembered, because the action leaves the project, the target type and
  // the preprocess flag alone. Window size and splitter were not remembered and are taken from the
  // window.
  TDesktopSettings expected = remembered;
  expected.WindowSize = window.size();
  expected.StatisticsSplitter = window.CurrentSettings().StatisticsSplitter;
  expected.CharacterSet = csCodePage;
  expected.BigEndian = false;
  expected.FileVersion = "3";
  expected.ContextSensitive = false;
  EXPECT_EQ(window.CurrentSettings(), expected);
}

TEST(Settings, ASettingsFileThatCannotBeWrittenIsNamedInAMessage) {
  // A file where the settings folder should be: not even root can write there.
  test::WriteFile(std::getenv("XDG_CONFIG_HOME") + std::string("/Lexora"), "");
  // The inner catch compares the message and throws again, since EXPECT_THROW itself checks only
  // the type.
  EXPECT_THROW(
      {
        try {
          WriteDesktopSettings(TDesktopSettings());
        } catch (const std::runtime_error& error) {
          EXPECT_EQ(std::string(error.what()), "Could not save the settings in " + SettingsFileName().toStdString());
          throw;
        }
      },
      std::runtime_error);

  TMessageBoxAnswerer answerer;
  bool closed = false;
  TfrmDictionary window;
  // Connected before the close, so that the test can tell a window that closed after the message
  // from one that the failed save kept open.
  QObject::connect(&window, &TfrmDictionary::closed, [&closed] { closed = true; });
  window.close();
  EXPECT_EQ(answerer.Texts(), QStringList{"Could not save the settings in " + SettingsFileName()});
  EXPECT_TRUE(closed) << "the window closes all the same";
}

}  // namespace
}  // namespace lpj
