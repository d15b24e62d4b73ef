// Runs through the main window: the options reach the written dictionary,
// the log and the button come back after a run, a cancel posts nothing,
// closing the window ends a run, and an error of the run is shown.
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "gui/conversion_workers.h"
#include "gui/main_window.h"
#include "gui/progress_dialog.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::Name;
using test::LoggedEvents;
using test::TMessageBoxAnswerer;
using test::TempDir;
using test::WaitFor;

TfrmProgressDialog* ProgressDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<TfrmProgressDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

QStringList LogLines(TfrmDictionary& window) {
  return Child<QPlainTextEdit>(window, "memLog")->toPlainText().split('\n');
}

// Puts `project` into the file edit and presses "Write QDX-file".
void Start(TfrmDictionary& w, const std::filesystem::path& project) {
  Child<QLineEdit>(w, "edFileName")->setText(Name(project));
  Child<QPushButton>(w, "btnOK")->click();
}

// Presses "Write QDX-file" and waits until the button is back.
void Run(TfrmDictionary& w, const std::filesystem::path& project) {
  Start(w, project);
  auto* button = Child<QPushButton>(w, "btnOK");
  EXPECT_FALSE(button->isEnabled()) << "disabled while the run goes on";
  ASSERT_TRUE(WaitFor([button] { return button->isEnabled(); }));
}

class ConversionTest : public testing::Test {
 protected:
  ~ConversionTest() override { TConversionWorkers::Instance().JoinAll(); }
  void Run(const std::filesystem::path& project) { lpj::Run(w, project); }

  TempDir dir_;
  std::unique_ptr<TfrmDictionary> window_ = std::make_unique<TfrmDictionary>();
  TfrmDictionary& w = *window_;
};

TEST_F(ConversionTest, OptionsReachTheDictionaryHeader) {
  struct Case {
    const char* name;
    std::function<void(TfrmDictionary&)> set;
    char encoding, contextMode;
    std::function<void(TfrmDictionary&)> check = [](TfrmDictionary&) {};
  };
  const Case cases[] = {
      {"defaults: code page, flat", [](TfrmDictionary&) {}, 1, 0},
      {"unicode, context sensitive",
       [](TfrmDictionary& w) {
         Child<QRadioButton>(w, "rbUnicode")->setChecked(true);
         Child<QRadioButton>(w, "rbContextSensitiveStrings")->setChecked(true);
       },
       0, 1},
      {"code page, context sensitive, pre-processed",
       [](TfrmDictionary& w) {
         Child<QRadioButton>(w, "rbContextSensitiveStrings")->setChecked(true);
         Child<QCheckBox>(w, "cbxPreprocess")->setChecked(true);
       },
       1, 1},
      {"java target: flat whatever is checked, DRC name ignored",
       [](TfrmDictionary& w) {
         Child<QRadioButton>(w, "rbUnicode")->setChecked(true);
         Child<QRadioButton>(w, "rbContextSensitiveStrings")->setChecked(true);
         Child<QLineEdit>(w, "edDrcFileName")->setText("/nonexistent/app.drc");
         Child<QRadioButton>(w, "rbJavaTarget")->setChecked(true);
       },
       0, 0,
       [](TfrmDictionary& w) {
         auto* drcFileName = Child<QLineEdit>(w, "edDrcFileName");
         EXPECT_EQ(drcFileName->text(), "/nonexistent/app.drc");
         EXPECT_FALSE(drcFileName->isEnabled());
         EXPECT_TRUE(Child<QRadioButton>(w, "rbContextSensitiveStrings")->isChecked());
       }},
      {"big-endian and no version: still little-endian version 3",
       [](TfrmDictionary& w) {
         Child<QRadioButton>(w, "rbBigEndian")->setChecked(true);
         Child<QComboBox>(w, "cbQDXFileVersion")->setEditText("");
       },
       1, 0},
  };
  window_.reset();  // the dialog gives the button back to the one main window
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmDictionary window;
    c.set(window);
    auto project = dir_.Path("options.lpj"), dictionary = dir_.Path("options.qdx");
    std::filesystem::remove(dictionary);
    test::WriteProject(project);
    TMessageBoxAnswerer answerer;
    lpj::Run(window, project);
    EXPECT_EQ(answerer.Texts(), QStringList());
    c.check(window);
    std::string header = test::ReadBytes(dictionary, 7);
    ASSERT_EQ(header.size(), 7u);
    EXPECT_EQ(header.substr(0, 3), "QDX");
    EXPECT_EQ(header[3], 3) << "version";
    EXPECT_EQ(header[4], 1) << "little-endian";
    EXPECT_EQ(header[5], c.encoding);
    EXPECT_EQ(header[6], c.contextMode);
  }
}

TEST_F(ConversionTest, AFinishedRunRefreshesTheLogAndGivesTheButtonBack) {
  auto project = dir_.Path("finished.lpj");
  test::WriteProject(project);
  Run(project);
  QPointer<TfrmProgressDialog> dialog = ProgressDialog();
  EXPECT_EQ(dialog, nullptr) << "the dialog has closed";
  EXPECT_TRUE(std::filesystem::exists(dir_.Path("finished.qdx")));
  QStringList lines = LogLines(w);
  EXPECT_TRUE(lines.contains("Creating output file " + Name(dir_.Path("finished.qdx"))));
  EXPECT_EQ(lines.last(), "Done writing.");
  EXPECT_EQ(Child<QTabWidget>(w, "TntPageControl1")->currentIndex(), 0)
      << "the log page is not brought to the front";
}

TEST_F(ConversionTest, TwoRunsKeepBothRunsEventsInOrder) {
  auto first = dir_.Path("first.lpj"), second = dir_.Path("second.lpj");
  test::WriteProject(first);
  test::WriteProject(second);
  Run(first);
  Run(second);
  QStringList lines = LogLines(w);
  int firstCreated = lines.indexOf("Creating output file " + Name(dir_.Path("first.qdx")));
  int firstDone = lines.indexOf("Done writing.", firstCreated);
  int secondCreated = lines.indexOf("Creating output file " + Name(dir_.Path("second.qdx")));
  int secondDone = lines.indexOf("Done writing.", secondCreated);
  ASSERT_GE(firstCreated, 0);
  EXPECT_LT(firstCreated, firstDone);
  EXPECT_LT(firstDone, secondCreated);
  EXPECT_LT(secondCreated, secondDone);
  EXPECT_EQ(secondDone, lines.size() - 1);
}

// A project large enough that the run is still loading it when the cancel comes.
std::filesystem::path BigProject(const TempDir& dir) {
  auto project = dir.Path("big.lpj");
  test::WriteProject(project, 200000);
  return project;
}

// Cancel: the dialog shows "Canceling..." until the worker has ended, and
// only then the button comes back, so that no second run can start beside it.
TEST_F(ConversionTest, CancelWaitsForTheWorkerLogsAndPostsNothing) {
  auto project = BigProject(dir_);
  Start(w, project);
  QPointer<TfrmProgressDialog> dialog = ProgressDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TConversionWorkers::Instance().Running(), 1) << "the run is still loading the project";

  Child<QPushButton>(*dialog, "btnCancel")->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Child<QLabel>(*dialog, "lbTaskDescription")->text(), "Canceling...");
  EXPECT_FALSE(Child<QPushButton>(*dialog, "btnCancel")->isEnabled());

  auto* button = Child<QPushButton>(w, "btnOK");
  EXPECT_FALSE(button->isEnabled());
  ASSERT_TRUE(WaitFor([button] { return button->isEnabled(); }));
  EXPECT_EQ(TConversionWorkers::Instance().Running(), 0) << "the button came back before the worker ended";
  EXPECT_TRUE(LogLines(w).contains("Warning: Cancel pressed."));
  auto events = LoggedEvents();
  auto cancel = std::find_if(events.rbegin(), events.rend(), [](auto& e) { return e.second == "Cancel pressed."; });
  ASSERT_NE(cancel, events.rend());
  EXPECT_EQ(cancel->first, "Warning");
  EXPECT_TRUE(WaitFor([&dialog] { return dialog.isNull(); })) << "the dialog deletes itself";

  // Not cancelled, the worker would go on and post the dictionary.
  TConversionWorkers::Instance().JoinAll();
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("big.qdx")));
}

TEST_F(ConversionTest, ClosingTheMainWindowCancelsTheRunAndWaitsForIt) {
  auto project = BigProject(dir_);
  Start(w, project);
  QPointer<TfrmProgressDialog> dialog = ProgressDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TConversionWorkers::Instance().Running(), 1) << "the run is still loading the project";
  bool closedSignal = false;
  QObject::connect(&w, &TfrmDictionary::closed, [&closedSignal] { closedSignal = true; });

  w.close();
  EXPECT_TRUE(closedSignal);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Child<QLabel>(*dialog, "lbTaskDescription")->text(), "Canceling...") << "the dialog cancelled the run";
  window_.reset();  // the window waits for the worker
  EXPECT_EQ(TConversionWorkers::Instance().Running(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("big.qdx")));
  // The dialog still ends itself without its main window.
  EXPECT_TRUE(WaitFor([&dialog] { return dialog.isNull(); }));
}

// The Log page grows by each run's events (what was there stays, also what
// the user typed), sets each run apart with a line of its time, and shows
// the new run's lines.
TEST_F(ConversionTest, TheLogPageAddsEachRunUnderALineOfItsOwnAndShowsIt) {
  auto project = dir_.Path("runs.lpj");
  test::WriteProject(project);
  w.show();
  auto* pages = Child<QTabWidget>(w, "TntPageControl1");
  auto* log = Child<QPlainTextEdit>(w, "memLog");
  pages->setCurrentWidget(Child<QWidget>(w, "shtLog"));
  Run(project);
  log->appendPlainText("typed by the user");
  for (int i = 0; i < 5; ++i) Run(project);

  QStringList lines = LogLines(w);
  EXPECT_TRUE(lines.contains("typed by the user"));
  QList<int> headings;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith(QString::fromUtf8("\u2500\u2500 ")) && lines[i].endsWith(QString::fromUtf8(" \u2500\u2500")))
      headings << i;
  ASSERT_GE(headings.size(), 6);
  EXPECT_EQ(lines.mid(headings.last() + 1).count("Done writing."), 1) << "one run under each heading";
  EXPECT_GT(lines.indexOf("typed by the user"), headings[headings.size() - 6]);

  // The last run's heading and its last line are in view, the top is not.
  const int top = log->cursorForPosition(QPoint(0, 0)).blockNumber();
  const int bottom = log->cursorForPosition(QPoint(0, log->viewport()->height() - 1)).blockNumber();
  EXPECT_GT(top, 0);
  EXPECT_LE(top, headings.last());
  EXPECT_GE(bottom, lines.size() - 1);
}

TEST_F(ConversionTest, AnErrorOfTheRunIsShownLoggedAndTheButtonComesBack) {
  auto project = dir_.Path("broken.lpj");
  {
    std::ofstream out(project);
    out << "<project><languages>";
  }
  TMessageBoxAnswerer answerer;
  Run(project);
  ASSERT_EQ(answerer.Texts().size(), 1);
  QString message = answerer.Texts().front();
  EXPECT_TRUE(message.contains("broken.lpj")) << message.toStdString();
  auto events = LoggedEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), std::make_pair(std::string("Error"), message.toStdString()));
  EXPECT_EQ(LogLines(w).last(), "Error: " + message);
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("broken.qdx")));
}

}  // namespace
}  // namespace lpj

namespace lpj {
namespace {

// A DRC file named like the dictionary would be replaced by it: the run is
// refused before it starts, with a message naming both files, and the file
// stays as it was. A file name with markup shows as it is written.
TEST_F(ConversionTest, AnOutputOnAnInputIsRefusedBeforeTheRun) {
  const std::filesystem::path project = dir_.Path("<b>app<i>.lpj");
  const std::filesystem::path drc = dir_.Path("<b>app<i>.qdx");
  test::WriteFile(project.string(), test::ReadFile(test::Fixture("minimal.lpj")));
  test::WriteFile(drc.string(), "#define Unit1_SHello 65001\n");
  Child<QLineEdit>(w, "edDrcFileName")->setText(Name(drc));
  const size_t events = LoggedEvents().size();
  TMessageBoxAnswerer answerer;
  Child<QLineEdit>(w, "edFileName")->setText(Name(project));
  Child<QPushButton>(w, "btnOK")->click();
  ASSERT_TRUE(WaitFor([&answerer] { return !answerer.Texts().empty(); }));
  EXPECT_EQ(answerer.Texts().front(), "The dictionary '" + Name(drc) + "' cannot be written: it is the DRC file '" +
                                          Name(drc) + "'");
  EXPECT_TRUE(Child<QPushButton>(w, "btnOK")->isEnabled());
  EXPECT_EQ(ProgressDialog(), nullptr) << "no run was started";
  EXPECT_EQ(LoggedEvents().size(), events) << "nothing was logged: no run";
  EXPECT_EQ(test::ReadFile(drc.string()), "#define Unit1_SHello 65001\n");
}

}  // namespace
}  // namespace lpj
