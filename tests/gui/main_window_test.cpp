// The main window: its controls, the target type's enabling, default
// settings, the file choosers and the messages it shows itself.
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "gui/help_file.h"
#include "gui/main_window.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::TMessageBoxAnswerer;
using test::TempDir;
using test::WaitFor;

// Each test gets a fixture of its own, and with it a new window in its default state.
class MainWindowTest : public testing::Test {
 protected:
  std::unique_ptr<TfrmDictionary> window_ = std::make_unique<TfrmDictionary>();
  // Must stay below window_: members are initialised in the order of declaration, and this one
  // dereferences the pointer.
  TfrmDictionary& w = *window_;
};

// The text a control shows, whichever property holds it for its kind. A control of another kind
// yields a text that matches no expected caption, so the comparison fails readably.
QString Caption(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  return "(no caption)";
}

TEST_F(MainWindowTest, ControlsCarryTheirNamesCaptionsAndDefaults) {
  struct Control {
    const char* name;
    const char* caption;
    bool checked;  // for buttons that can be checked
  };
  // Names and captions are compared to the letter, with the ampersands that mark the access keys
  // and the blank at the end of "File Information ". The names are the object names that the other
  // tests look up, so a renamed control has to be changed there too.
  const Control controls[] = {
      {"grpFiles", "File Information ", false},
      {"lbFileName", "&LPJ-file name", false},
      {"lbDrcFileName", "DRC-file name", false},
      {"sbtnSelectFileName", "...", false},
      {"sbtnSelectDrcFileName", "...", false},
      {"rgTargetType", "Target type", false},
      {"gbCharacterSet", "Character set", false},
      {"rbCodePage", "Code page", true},
      {"rbUTF8", "UTF-8", false},
      {"rbUnicode", "Unicode", false},
      {"gbQDXFileVersion", "QDX-file version", false},
      {"gbByteOrder", "Byte order", false},
      {"rbBigEndian", "Big-endian", false},
      {"rbLittleEndian", "Little-endian", true},
      {"gbTraslationTableFormat", "Translation table format", false},
      {"rbFlatStrings", "Flat strings", true},
      {"rbContextSensitiveStrings", "Context sensitive strings", false},
      {"cbxPreprocess", "Pre-process multiline string properties", false},
      {"btnOK", "Write QDX-file", false},
  };
  for (const Control& control : controls) {
    SCOPED_TRACE(control.name);
    auto* widget = w.findChild<QWidget*>(control.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Caption(widget), control.caption);
    // For labels, group boxes and buttons that cannot be checked, the last column of the table is
    // ignored.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
      EXPECT_EQ(button->isChecked(), control.checked);
    }
  }

  EXPECT_EQ(w.windowTitle(), "lpj2qdx");
  EXPECT_EQ(w.centralWidget()->size(), QSize(473, 553));
  EXPECT_EQ(w.centralWidget()->minimumSize(), QSize(473, 553)) << "the layout is the smallest size";
  EXPECT_EQ(w.findChild<QLineEdit*>("edFileName")->text(), "");
  EXPECT_EQ(w.findChild<QLineEdit*>("edDrcFileName")->text(), "");
  EXPECT_TRUE(Child<QRadioButton>(w, "rbVCLTarget")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(w, "rbJavaTarget")->isChecked());
  // Present but not selectable. The test of the Java target checks that switching targets does not
  // enable it by accident.
  EXPECT_FALSE(Child<QRadioButton>(w, "rbUTF8")->isEnabled());
  auto* version = Child<QComboBox>(w, "cbQDXFileVersion");
  // The version can be typed as well as chosen, so the edit may hold a text that is not in the
  // list, even an empty one.
  EXPECT_TRUE(version->isEditable());
  EXPECT_EQ(version->count(), 1);
  EXPECT_EQ(version->currentText(), "3");
  auto* log = Child<QPlainTextEdit>(w, "memLog");
  EXPECT_EQ(log->toPlainText(), "");
  EXPECT_FALSE(log->isReadOnly());

  auto* pages = w.findChild<QTabWidget*>("TntPageControl1");
  ASSERT_NE(pages, nullptr);
  // Fatal on a mismatch, because the loop below asks for pages 0 to 3 and would dereference a null
  // page if one were absent.
  ASSERT_EQ(pages->count(), 4);
  const char* pageNames[] = {"shtOptions", "shtQDXOptions", "shtLog", "shtStatistics"};
  const char* pageCaptions[] = {"Project (lpj) Options", "QDX Options", "Log", "Statistics"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pages->widget(i)->objectName(), pageNames[i]);
    EXPECT_EQ(pages->tabText(i), pageCaptions[i]);
  }
  EXPECT_EQ(pages->currentIndex(), 0);

  const std::pair<const char*, const char*> menus[] = {{"miFile", "&File"}, {"miHelp", "&Help"}};
  for (auto [name, caption] : menus) EXPECT_EQ(w.findChild<QMenu*>(name)->title(), caption) << name;
  const std::pair<const char*, const char*> items[] = {{"miDefaultSettings", "Default settings"},
                                                       {"miExit", "E&xit"},
                                                       {"mi_lpj2qdxHelp", "lpj2qdx Help"},
                                                       {"miAbout", "About..."}};
  for (auto [name, caption] : items) {
    auto* action = w.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(action->text(), caption);
  }
  EXPECT_EQ(Child<QFileDialog>(w, "odLexoraProject")->nameFilters(),
            QStringList({"Lexora 7 Project (*.lpj)", "All Files (*)"}));
  EXPECT_EQ(Child<QFileDialog>(w, "odDRCFile")->nameFilters(), QStringList({"DRC File (*.drc)", "All Files (*)"}));
}

// The target type decides which controls are enabled, but must not touch what they hold: a user
// who switches to Java and back finds the earlier choices again.
TEST_F(MainWindowTest, JavaTargetDisablesTheVclOnlyControlsAndKeepsTheirStates) {
  std::vector<QWidget*> vclOnly, others;
  for (const char* name : {"rbFlatStrings", "rbContextSensitiveStrings", "cbxPreprocess", "edDrcFileName",
                           "sbtnSelectDrcFileName"})
    vclOnly.push_back(Child<QWidget>(w, name));
  for (const char* name : {"edFileName", "sbtnSelectFileName", "rbCodePage", "rbUnicode", "cbQDXFileVersion", "btnOK"})
    others.push_back(Child<QWidget>(w, name));
  auto* contextSensitive = Child<QRadioButton>(w, "rbContextSensitiveStrings");
  auto* preprocess = Child<QCheckBox>(w, "cbxPreprocess");
  auto* drcFileName = Child<QLineEdit>(w, "edDrcFileName");
  // Set away from the defaults first. With the default values, a switch that reset the controls
  // would go unnoticed.
  contextSensitive->setChecked(true);
  preprocess->setChecked(true);
  drcFileName->setText("app.drc");

  QRadioButton* targets[] = {Child<QRadioButton>(w, "rbVCLTarget"), Child<QRadioButton>(w, "rbJavaTarget")};
  // Index 1 is Java and 0 is VCL. The order covers disabling from the initial state, enabling
  // again, and disabling a second time; starting with 0 would change nothing, as VCL is already
  // checked.
  for (int index : {1, 0, 1}) {
    SCOPED_TRACE(index);
    targets[index]->setChecked(true);
    for (QWidget* control : vclOnly) EXPECT_EQ(control->isEnabled(), index == 0) << control->objectName().toStdString();
    for (QWidget* control : others) EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(Child<QRadioButton>(w, "rbUTF8")->isEnabled());
    EXPECT_TRUE(contextSensitive->isChecked());
    EXPECT_TRUE(preprocess->isChecked());
    EXPECT_EQ(drcFileName->text(), "app.drc");
  }
  // A user's click goes the same way.
  targets[0]->setChecked(true);
  // setChecked() emits toggled() but not clicked(), while click() emits both. Going back to VCL
  // first makes the click a real change.
  targets[1]->click();
  EXPECT_TRUE(targets[1]->isChecked());
  EXPECT_FALSE(targets[0]->isChecked());
  EXPECT_FALSE(drcFileName->isEnabled());
}

// Splits the window's state in two: the character set, byte order, table format and version go
// back to their defaults, while the target type, the preprocessing box and both file names stay.
TEST_F(MainWindowTest, DefaultSettingsResetTheDictionaryOptionsOnly) {
  // Setting a button from code works even when it is disabled, as the byte order buttons are;
  // disabling bars only the user's input.
  for (const char* name : {"rbUnicode", "rbBigEndian", "rbContextSensitiveStrings", "cbxPreprocess", "rbJavaTarget"})
    Child<QAbstractButton>(w, name)->setChecked(true);
  Child<QComboBox>(w, "cbQDXFileVersion")->setEditText("");
  Child<QLineEdit>(w, "edFileName")->setText("a.lpj");
  Child<QLineEdit>(w, "edDrcFileName")->setText("a.drc");

  Child<QAction>(w, "miDefaultSettings")->trigger();

  // The first three were displaced by their counterparts above and must be back. The last two were
  // checked above and must still be, though an untouched window has them unchecked.
  for (const char* name : {"rbCodePage", "rbLittleEndian", "rbFlatStrings", "cbxPreprocess", "rbJavaTarget"})
    EXPECT_TRUE(Child<QAbstractButton>(w, name)->isChecked()) << name;
  EXPECT_EQ(Child<QComboBox>(w, "cbQDXFileVersion")->currentText(), "3");
  // The reset selects flat strings but leaves the Java target, so the button is checked and
  // disabled at once.
  EXPECT_FALSE(Child<QRadioButton>(w, "rbFlatStrings")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>(w, "edFileName")->text(), "a.lpj");
  EXPECT_EQ(Child<QLineEdit>(w, "edDrcFileName")->text(), "a.drc");
}

// Runs the chooser behind `button` and answers its dialog with `name`
// (accepted) or by cancelling it (empty name).
void Choose(QToolButton* button, QFileDialog* dialog, const QString& name) {
  // Queued before the click, because a dialog that runs modally keeps click() from returning until
  // it is closed. The dialog is the timer's context, so the answer is dropped if the dialog is
  // destroyed first.
  QTimer::singleShot(0, dialog, [dialog, name] {
    // In a lambda, a fatal assertion leaves only the lambda; the test itself goes on after the
    // click.
    ASSERT_TRUE(WaitFor([dialog] { return dialog->isVisible(); }));
    if (name.isEmpty()) {
      dialog->reject();
      return;
    }
    // The user types the name and presses Open.
    auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameEdit, nullptr);
    nameEdit->setText(name);
    // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
    if (dialog->isVisible()) dialog->reject();  // it refused the name (a folder: it opened it)
  });
  button->click();
}

// Both choosers go through the same four answers: a missing file, a folder, cancelling, and an
// existing file. Only the last may change the edit.
TEST_F(MainWindowTest, FileChoosersTakeOnlyAConfirmedExistingFile) {
  TempDir dir;
  test::WriteProject(dir.Path("app.lpj"));
  // Holds project XML despite its extension; this test looks at file names, not at contents.
  test::WriteProject(dir.Path("app.drc"));
  std::filesystem::create_directory(dir.Path("folder.lpj"));
  struct Case {
    const char *button, *dialog, *edit;
    std::string file;
  };
  const Case cases[] = {
      {"sbtnSelectFileName", "odLexoraProject", "edFileName", "app.lpj"},
      {"sbtnSelectDrcFileName", "odDRCFile", "edDrcFileName", "app.drc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto* button = Child<QToolButton>(w, c.button);
    auto* dialog = Child<QFileDialog>(w, c.dialog);
    auto* edit = Child<QLineEdit>(w, c.edit);
    // A known text that none of the answers could produce, so both an overwritten and a cleared
    // edit show up.
    edit->setText("before");
    Choose(button, dialog, QString::fromStdString(dir.Path("missing.lpj").string()));
    EXPECT_EQ(edit->text(), "before");
    Choose(button, dialog, QString::fromStdString(dir.Path("folder.lpj").string()));
    EXPECT_EQ(edit->text(), "before");
    Choose(button, dialog, {});
    EXPECT_EQ(edit->text(), "before");
    Choose(button, dialog, QString::fromStdString(dir.Path(c.file).string()));
    EXPECT_EQ(edit->text(), QString::fromStdString(dir.Path(c.file).string()));
  }
}

TEST_F(MainWindowTest, AMissingProjectFileIsReportedAndNoRunStarts) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path("folder.lpj"));
  const QString missing = QString::fromStdString(dir.Path("missing.lpj").string());
  const QString folder = QString::fromStdString(dir.Path("folder.lpj").string());
  // The empty name is a case of its own: the message then reads "File  not found!!!", with two
  // blanks where the name would stand.
  for (const QString& name : {QString(), missing, folder}) {
    SCOPED_TRACE(name.toStdString());
    // Made anew for each name and before the click, so that it can answer a box that blocks the
    // click, and its list holds this round's texts only.
    TMessageBoxAnswerer answerer;
    Child<QLineEdit>(w, "edFileName")->setText(name);
    auto* writeButton = Child<QPushButton>(w, "btnOK");
    writeButton->click();
    // Comparing the whole list also proves that exactly one box came up. It is fatal, as the later
    // checks mean little without it.
    ASSERT_EQ(answerer.Texts(), QStringList{"File " + name + " not found!!!"});
    EXPECT_TRUE(writeButton->isEnabled());
  }
  // No dictionary may appear under either project's name.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("missing.qdx")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("folder.qdx")));
}

// The byte order is shown as the format has it, but this program writes
// little-endian only: the buttons cannot be changed and say why.
TEST_F(MainWindowTest, ByteOrderIsAlwaysLittleEndian) {
  for (const char* name : {"rbBigEndian", "rbLittleEndian"}) {
    auto* button = Child<QRadioButton>(w, name);
    EXPECT_FALSE(button->isEnabled()) << name;
    EXPECT_EQ(button->toolTip(), "Dictionaries are always written little-endian.") << name;
  }
  EXPECT_TRUE(Child<QRadioButton>(w, "rbLittleEndian")->isChecked());
  EXPECT_EQ(Child<QGroupBox>(w, "gbByteOrder")->toolTip(), "Dictionaries are always written little-endian.");
  // The settings the window hands out have to agree with the buttons it shows.
  EXPECT_FALSE(w.CurrentSettings().BigEndian);
}

// Larger than its layout, the window gives the room to the file names, the
// pages and the button's centre; it cannot be made smaller than the layout.
TEST_F(MainWindowTest, ResizingKeepsTheControlsInTheirPlaces) {
  // The window is shown before anything is measured, since layouts settle only then; the
  // rectangles below are the reference for every later comparison.
  w.show();
  ASSERT_TRUE(WaitFor([this] { return w.isVisible(); }));
  QWidget* client = w.centralWidget();
  // Positions are relative to the parent widget, so when a panel moves, the geometry of its
  // children does not change.
  auto geometry = [this](const char* name) { return Child<QWidget>(w, name)->geometry(); };
  const QRect edit = geometry("edFileName"), button = geometry("sbtnSelectFileName"), pages = geometry("TntPageControl1"),
              ok = geometry("btnOK"), bottom = geometry("pnlBottom");
  const QSize before = client->size();
  // Grows the whole window by a difference instead of setting a size, because the menu bar takes
  // part of the height. The central widget must then grow by the same 200 by 100.
  w.resize(w.size() + QSize(200, 100));
  ASSERT_TRUE(WaitFor([&] { return client->size() == before + QSize(200, 100); }));
  // adjusted() moves the edges one by one: here only the right edge moves by 200, so the edit
  // widens in place. translated() in the checks below moves a rectangle without changing its size.
  EXPECT_EQ(geometry("edFileName"), edit.adjusted(0, 0, 200, 0));
  EXPECT_EQ(geometry("edDrcFileName").width(), edit.width() + 200);
  EXPECT_EQ(geometry("sbtnSelectFileName"), button.translated(200, 0));
  EXPECT_EQ(geometry("TntPageControl1"), pages.adjusted(0, 0, 200, 100));
  // Top and bottom both move down by 100 and the right edge by 200: the panel keeps its height,
  // stays at the lower border and widens.
  EXPECT_EQ(geometry("pnlBottom"), bottom.adjusted(0, 100, 200, 100));
  // Half of the 200 gained keeps the button centred; it does not widen.
  EXPECT_EQ(geometry("btnOK"), ok.translated(100, 0));
  // Far below the minimum in both directions, so the window has to stop at the layout's size, and
  // the edit must return to its first rectangle exactly.
  w.resize(100, 100);
  ASSERT_TRUE(WaitFor([&] { return client->size() == before; })) << "never below the layout's size";
  EXPECT_EQ(geometry("edFileName"), edit);
}

// Covers three situations: no manual where the program looks, a manual that no program can open,
// and the manual's place in the build.
TEST_F(MainWindowTest, HelpFileLivesNextToTheProgram) {
  // The test program has no manual beside it: the menu item says so.
  ASSERT_FALSE(QFileInfo(HelpFileName()).exists());
  {
    TMessageBoxAnswerer answerer;
    Child<QAction>(w, "mi_lpj2qdxHelp")->trigger();
    EXPECT_EQ(answerer.Texts(), QStringList{"Error: Help file not found!"});
  }

  // Where no program can show the manual, the message names it.
  TempDir dir;
  const std::string manual = dir.Path("manual.htm");
  test::WriteFile(manual, "<html></html>");
  {
    // The folder holds nothing but the manual, so a search along PATH finds no program to start.
    // The inner block limits this to the one call.
    test::ScopedEnv path("PATH", dir.path());  // no xdg-open, no browser
    TMessageBoxAnswerer shown;
    // Called directly with the temporary file, because the menu item uses the fixed place, where
    // the assertion above found no manual.
    ShowHelpFile(&w, QString::fromStdString(manual));
    EXPECT_EQ(shown.Texts(), QStringList{"No program could be found to show the manual. Open this file in a web "
                                         "browser:\n" + QString::fromStdString(manual)});
  }

  // The build puts the manual where the desktop program looks for it.
  QString program = LPJ2QDX_GUI_EXE;
  // Looks beside the desktop program, not beside this test program, whose own folder has no
  // manual.
  EXPECT_TRUE(QFileInfo(QFileInfo(program).absolutePath() + "/Help_Files/lpj2qdx User Manual.htm").isFile());
}

}  // namespace
}  // namespace lpj
