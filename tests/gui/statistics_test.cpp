// The Statistics page after runs through the main window: the rows written
// and skipped, one bar per language with the share of the written rows it
// translates, and the findings of a checked run, sortable and copyable, the
// chosen one shown whole, and the run's report saved as JSON, SARIF or HTML.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/conversion_workers.h"
#include "gui/findings_model.h"
#include "gui/main_window.h"
#include "gui/statistics_page.h"
#include "gui_test_support.h"
#include "report/json_reader.h"

namespace lpj {
namespace {

using test::Child;
using test::TMessageBoxAnswerer;
using test::TempDir;
using test::WaitFor;

// Keeps the clipboard's text and puts it back.
class TSavedClipboard {
 public:
  ~TSavedClipboard() { QApplication::clipboard()->setText(text_); }

 private:
  QString text_ = QApplication::clipboard()->text();
};

class StatisticsTest : public testing::Test {
 protected:
  StatisticsTest() { test::WriteFile(project_.string(), test::ReadFile(test::Fixture("statistics/languages.lpj"))); }
  ~StatisticsTest() override { TConversionWorkers::Instance().JoinAll(); }

  // A run of `project` through the window, with or without checks.
  void Run(const std::filesystem::path& project, bool check) {
    Child<QCheckBox>(w, "cbxCheckTranslations")->setChecked(check);
    Child<QLineEdit>(w, "edFileName")->setText(QString::fromStdString(project.string()));
    auto* button = Child<QPushButton>(w, "btnOK");
    button->click();
    ASSERT_TRUE(WaitFor([button] { return button->isEnabled(); }));
  }

  bool Shown(const char* name) { return Child<QWidget>(*page_, name)->isVisibleTo(page_); }
  QString Text(const char* name) { return Child<QLabel>(*page_, name)->text(); }

  // Presses "Save Report..." and answers its dialog with `file`, as if the
  // user had typed it and confirmed it, after choosing the file type
  // `type` (counted from 0) when it is given.
  void SaveReport(const std::filesystem::path& file, int type = -1) {
    auto* dialog = Child<QFileDialog>(*page_, "sdReport");
    QTimer::singleShot(0, dialog, [dialog, file, type] {
      ASSERT_TRUE(WaitFor([dialog] { return dialog->isVisible(); }));
      if (type >= 0) {
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        QTest::keyClick(types, Qt::Key_Home);
        for (int i = 0; i < type; ++i) QTest::keyClick(types, Qt::Key_Down);
        ASSERT_EQ(types->currentIndex(), type);
      }
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(file.string()));
      static_cast<QDialog*>(dialog)->done(QDialog::Accepted);  // as its Save button, the name confirmed
    });
    Child<QPushButton>(*page_, "btnSaveReport")->click();
  }

  // The findings table's rows as shown, cells separated by " | ".
  QStringList TableRows() {
    auto* table = Child<QTableView>(*page_, "tvFindings");
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < table->model()->columnCount(); ++column)
        cells << table->model()->index(row, column).data().toString();
      rows << cells.join(" | ");
    }
    return rows;
  }

  TempDir dir_;
  std::filesystem::path project_ = dir_.Path("languages.lpj");
  TfrmDictionary w;
  QWidget* page_ = Child<QWidget>(w, "shtStatistics");
};

// A project of one row named `name` (as written in the attribute) whose
// German translation loses its placeholder.
std::string ProjectWithRow(const std::string& name) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project>\n"
         "  <native_encoding><code>en_US</code></native_encoding>\n"
         "  <languages><language>de_DE</language></languages>\n"
         "  <targets><target scanner=\"{24B4F2FC-A33F-46E2-A77A-39062298923A}\"><stringdata>\n"
         "    <row name=\"" + name + "\"><native>\"%s\"</native><lang id=\"de_DE\">\"x\"</lang></row>\n"
         "  </stringdata></target></targets>\n</project>\n";
}

TEST_F(StatisticsTest, BarsMatchTheCountsOfTheRun) {
  auto* pages = Child<QTabWidget>(w, "TntPageControl1");
  EXPECT_EQ(pages->indexOf(page_), pages->indexOf(Child<QWidget>(w, "shtLog")) + 1) << "after the Log page";
  EXPECT_EQ(pages->tabText(pages->indexOf(page_)), "Statistics");
  EXPECT_TRUE(Shown("lbNoStatistics")) << "before the first run";
  EXPECT_FALSE(Shown("pnlStatistics"));

  Run(project_, false);
  EXPECT_FALSE(Shown("lbNoStatistics"));
  EXPECT_EQ(Text("lbDictionary"), "languages.qdx");
  EXPECT_EQ(Text("lbRowsWritten"), "3");
  EXPECT_EQ(Text("lbRowsUntranslated"), "1");
  EXPECT_EQ(Text("lbRowsDuplicate"), "1");
  struct Bar {
    const char* language;
    int translated;
    const char* shown;
  };
  // In the project's column order, of the rows written and the one
  // skipped as untranslated: German translates every written row, French
  // two, Japanese one.
  const Bar expected[] = {
      {"German (de_DE)", 3, "3 of 4 (75%)"},
      {"French (fr_FR)", 2, "2 of 4 (50%)"},
      {"Japanese (ja_JP)", 1, "1 of 4 (25%)"},
  };
  QList<QProgressBar*> bars = page_->findChildren<QProgressBar*>("pbLanguage");
  QList<QLabel*> names = page_->findChildren<QLabel*>("lbLanguage");
  QList<QLabel*> counts = page_->findChildren<QLabel*>("lbTranslated");
  ASSERT_EQ(bars.size(), 3);
  ASSERT_EQ(names.size(), 3);
  ASSERT_EQ(counts.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].language);
    EXPECT_EQ(names[i]->text(), expected[i].language);
    EXPECT_EQ(bars[i]->minimum(), 0);
    EXPECT_EQ(bars[i]->maximum(), 4) << "the rows written and skipped as untranslated";
    EXPECT_EQ(bars[i]->value(), expected[i].translated);
    EXPECT_EQ(counts[i]->text(), expected[i].shown);
    // Beside its bar, on the bar's line.
    EXPECT_GT(counts[i]->geometry().left(), bars[i]->geometry().right());
    EXPECT_EQ(counts[i]->geometry().center().y() / 4, bars[i]->geometry().center().y() / 4);
  }
  EXPECT_FALSE(Shown("pnlFindings")) << "the run did not check its translations";

  // A run that fails leaves no statistics behind.
  auto broken = dir_.Path("broken.lpj");
  test::WriteFile(broken.string(), "<project><languages>");
  TMessageBoxAnswerer answerer;
  Run(broken, false);
  EXPECT_EQ(answerer.Texts().size(), 1);
  EXPECT_TRUE(Shown("lbNoStatistics"));
  EXPECT_FALSE(Shown("pnlStatistics"));
}

TEST_F(StatisticsTest, ACheckedRunListsItsFindingsSortableAndCopyable) {
  Run(project_, true);
  EXPECT_TRUE(Shown("pnlFindings"));
  EXPECT_EQ(Text("lbFindings"), "Checked 6 translations: 1 error, 1 warning");
  auto* table = Child<QTableView>(*page_, "tvFindings");
  QStringList headers;
  for (int column = 0; column < table->model()->columnCount(); ++column)
    headers << table->model()->headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({"Row", "Language", "Line", "Check", "Message"}));

  const QString save =
      "Forms.TMain.Save.Caption | fr_FR | 17 | punctuation | the native text ends with \".\", the "
      "translation does not";
  const QString open =
      "Forms.TMain.Open.Caption | fr_FR | 22 | placeholders | placeholders differ: the native text has "
      "\"%s\", the translation \"\"";
  EXPECT_EQ(TableRows(), QStringList({save, open})) << "in the order of the dictionary's rows";
  // The check tells an error from a warning.
  EXPECT_EQ(table->model()->index(0, TFindingsModel::fcCheck).data(Qt::ToolTipRole).toString(),
            "Warning: punctuation");
  EXPECT_EQ(table->model()->index(1, TFindingsModel::fcCheck).data(Qt::ToolTipRole).toString(),
            "Error: placeholders");

  // Sorted as the user clicks the headers; a third click gives the run's order back.
  struct Sort {
    int column;
    Qt::SortOrder order;
    QStringList rows;
  };
  const Sort sorts[] = {
      {TFindingsModel::fcCheck, Qt::AscendingOrder, {open, save}},  // in the order the checks run
      {TFindingsModel::fcCheck, Qt::DescendingOrder, {save, open}},
      {TFindingsModel::fcLine, Qt::DescendingOrder, {open, save}},
      {TFindingsModel::fcLine, Qt::AscendingOrder, {save, open}},
      {TFindingsModel::fcRow, Qt::AscendingOrder, {open, save}},
      {-1, Qt::AscendingOrder, {save, open}},
  };
  for (const Sort& sort : sorts) {
    SCOPED_TRACE(sort.column);
    table->horizontalHeader()->setSortIndicator(sort.column, sort.order);
    EXPECT_EQ(TableRows(), sort.rows);
  }

  // Copied as tab-separated lines, in the order shown.
  TSavedClipboard saved;
  auto* copy = Child<QAction>(*table, "actCopy");
  EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
  EXPECT_EQ(table->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(table->actions().contains(copy));
  table->horizontalHeader()->setSortIndicator(TFindingsModel::fcCheck, Qt::AscendingOrder);
  Child<QAction>(*table, "actSelectAll")->trigger();
  copy->trigger();
  QString expected = QString(open + '\n' + save + '\n').replace(" | ", "\t");
  EXPECT_EQ(QApplication::clipboard()->text(), expected);

  // Unchecked, the next run shows no findings.
  Run(project_, false);
  EXPECT_FALSE(Shown("pnlFindings"));
}

// A click on a language's name, bar or numbers, or Enter on its name, lists
// the rows it is missing, in the order of the run; row names stay plain text.
TEST_F(StatisticsTest, ChoosingALanguageListsTheRowsItIsMissing) {
  Run(project_, false);
  EXPECT_FALSE(Shown("pnlMissingRows")) << "until a language is chosen";
  auto* list = Child<QListWidget>(*page_, "lstMissingRows");
  auto items = [list] {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  };
  struct Choice {
    const char* widget;
    int index;
    QString caption;
    QStringList rows;
  };
  const Choice choices[] = {
      {"pbLanguage", 2, "Rows missing in Japanese (ja_JP): 3",
       {"Forms.TMain.Save.Caption", "Forms.TMain.Quit.Caption", "String.MainU.SDone"}},
      {"lbLanguage", 0, "Rows missing in German (de_DE): 1", {"Forms.TMain.Quit.Caption"}},
      {"lbTranslated", 1, "Rows missing in French (fr_FR): 2", {"Forms.TMain.Quit.Caption", "String.MainU.SDone"}},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.caption.toStdString());
    QWidget* target = page_->findChildren<QWidget*>(c.widget).at(c.index);
    QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_TRUE(Shown("pnlMissingRows"));
    EXPECT_EQ(Text("lbMissingRows"), c.caption);
    EXPECT_EQ(items(), c.rows);
    EXPECT_TRUE(page_->findChildren<QLabel*>("lbLanguage").at(c.index)->font().bold());
  }

  // From the keyboard: Tab reaches each language's name, Enter or Space
  // chooses it; the bar and the numbers take no focus of their own.
  const QList<QLabel*> names = page_->findChildren<QLabel*>("lbLanguage");
  for (QWidget* part : page_->findChildren<QWidget*>("pbLanguage") + page_->findChildren<QWidget*>("lbTranslated"))
    EXPECT_FALSE(part->focusPolicy() & Qt::TabFocus);
  struct Press {
    int index;
    Qt::Key key;
    QString caption;
  };
  for (const Press& p : {Press{1, Qt::Key_Return, "Rows missing in French (fr_FR): 2"},
                         Press{2, Qt::Key_Space, "Rows missing in Japanese (ja_JP): 3"},
                         Press{0, Qt::Key_Enter, "Rows missing in German (de_DE): 1"}}) {
    SCOPED_TRACE(p.caption.toStdString());
    EXPECT_TRUE(names.at(p.index)->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(names.at(p.index), p.key);
    EXPECT_EQ(Text("lbMissingRows"), p.caption);
    EXPECT_TRUE(names.at(p.index)->font().bold());
  }
  QTest::keyClick(names.at(1), Qt::Key_A);
  EXPECT_EQ(Text("lbMissingRows"), "Rows missing in German (de_DE): 1") << "another key chooses nothing";

  // Markup and line breaks of a row name stay text.
  const std::filesystem::path hostile = dir_.Path("hostile.lpj");
  test::WriteFile(hostile.string(),
                  test::ReplaceAll(ProjectWithRow("&lt;b&gt;Bold&lt;/b&gt;&#10;x"), "<lang id=\"de_DE\">\"x\"</lang>", ""));
  Run(hostile, false);
  EXPECT_FALSE(Shown("pnlMissingRows")) << "a new run: no language chosen";
  QTest::mouseClick(page_->findChildren<QWidget*>("pbLanguage").at(0), Qt::LeftButton);
  EXPECT_EQ(items(), QStringList{"<b>Bold</b>\\nx"});
}

// Row names and texts from a project stay text on the page and in the log:
// markup is not rendered, and no line break, tab or CR starts a line of
// its own in a cell, a tool tip, a copied line or a log event.
TEST_F(StatisticsTest, ProjectTextStaysTextOnThePageAndInTheLog) {
  const std::filesystem::path hostile = dir_.Path("hostile.lpj");
  test::WriteFile(hostile.string(), ProjectWithRow("&lt;h1&gt;Big&lt;/h1&gt;&#10;forged&#13;x&#9;y\\n"));
  const size_t before = test::LoggedEvents().size();
  Run(hostile, true);
  const QString row = "<h1>Big</h1>\\nforged\\rx\\ty\\\\n";
  ASSERT_EQ(TableRows().size(), 1);
  EXPECT_TRUE(TableRows().front().startsWith(row + " | de_DE | ")) << TableRows().front().toStdString();
  auto* table = Child<QTableView>(*page_, "tvFindings");
  const QString tip = table->model()->index(0, TFindingsModel::fcRow).data(Qt::ToolTipRole).toString();
  EXPECT_TRUE(tip.contains("&lt;h1&gt;Big&lt;/h1&gt;")) << tip.toStdString();
  EXPECT_FALSE(tip.contains("<h1>")) << tip.toStdString();

  TSavedClipboard saved;
  Child<QAction>(*table, "actSelectAll")->trigger();
  Child<QAction>(*table, "actCopy")->trigger();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied.count('\n'), 1) << copied.toStdString();
  EXPECT_EQ(copied.count('\t'), TFindingsModel::fcCount - 1) << copied.toStdString();

  bool logged = false;
  const auto events = test::LoggedEvents();
  for (size_t i = before; i < events.size(); ++i)
    if (events[i].first == "Warning") {
      EXPECT_EQ(events[i].second.find_first_of("\r\n\t"), std::string::npos) << events[i].second;
      logged = events[i].second.rfind(row.toStdString() + " [de_DE] line ", 0) == 0;
    }
  EXPECT_TRUE(logged);
}

// A 64 KiB row name shows shortened (measuring it whole froze the page for
// seconds per row); its tooltip is shortened too; a copy holds all of it.
TEST_F(StatisticsTest, ARowNameOf64KiBIsShownShortAndCopiedWhole) {
  const std::filesystem::path project = dir_.Path("long.lpj");
  const std::string name(65536, 'n');
  test::WriteFile(project.string(), ProjectWithRow(name));
  Run(project, true);
  auto* table = Child<QTableView>(*page_, "tvFindings");
  ASSERT_EQ(table->model()->rowCount(), 1);
  const QModelIndex row = table->model()->index(0, TFindingsModel::fcRow);
  EXPECT_LE(row.data().toString().size(), 501);
  EXPECT_LE(row.data(Qt::ToolTipRole).toString().size(), 2100);
  TSavedClipboard saved;
  Child<QAction>(*table, "actSelectAll")->trigger();
  Child<QAction>(*table, "actCopy")->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QString::fromStdString(name) + "\t"));
}

// The summary above the findings counts as a person would.
TEST(StatisticsSummaryTest, CountsAreWordedAsAPersonWould) {
  struct Case {
    int checked, errors, warnings;
    const char* shown;
  };
  const Case cases[] = {
      {0, 0, 0, "Checked no translations: no errors, no warnings"},
      {1, 1, 0, "Checked 1 translation: 1 error, no warnings"},
      {2, 0, 1, "Checked 2 translations: no errors, 1 warning"},
      {11279, 2, 11277, "Checked 11279 translations: 2 errors, 11277 warnings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TConversionResult result;
    result.CheckedTranslations = c.checked;
    TFinding finding;
    finding.Severity = TCheckSeverity::Error;
    result.Findings.insert(result.Findings.end(), static_cast<size_t>(c.errors), finding);
    finding.Severity = TCheckSeverity::Warning;
    result.Findings.insert(result.Findings.end(), static_cast<size_t>(c.warnings), finding);
    TStatisticsPage page;
    page.ShowResult(result, true);
    EXPECT_EQ(Child<QLabel>(page, "lbFindings")->text(), c.shown);
  }
}

// The finding chosen in the table is shown whole below it, wrapped, as plain
// text on its lines: a long message is read without scrolling sideways, and
// a row name cannot add a line. It stays shown while the table is sorted.
TEST(StatisticsDetailTest, TheChosenFindingIsShownWholeBelowTheTable) {
  TConversionResult result;
  result.CheckedTranslations = 2;
  TFinding error;
  error.Row = "<b>Bold</b>\nforged: line 1";
  error.Language = "de_DE";
  error.Kind = TCheckKind::Placeholders;
  error.Severity = TCheckSeverity::Error;
  error.Line = 22;
  error.Column = 7;
  error.Message = "placeholders differ: the native text has \"%s\", the translation \"\"";
  TFinding warning;
  warning.Row = "Forms.TMain.Long.Hint";
  warning.Language = "fr_FR";
  warning.Kind = TCheckKind::Lines;
  warning.Line = 30;
  std::string words;
  for (int i = 0; i < 400; ++i) words += "word" + std::to_string(i) + " ";
  warning.Message = "lines left empty in the translation: " + words + "end";
  result.Findings = {error, warning};

  TStatisticsPage page;
  page.resize(640, 800);
  page.show();
  page.ShowResult(result, true);
  auto* table = Child<QTableView>(page, "tvFindings");
  auto* detail = Child<QPlainTextEdit>(page, "memFinding");
  EXPECT_TRUE(detail->isReadOnly());
  EXPECT_TRUE(detail->toPlainText().isEmpty()) << "nothing chosen yet";

  struct Shown {
    int row;
    QString text;
  };
  const Shown shown[] = {
      {1, "Warning (lines) in Forms.TMain.Long.Hint [fr_FR], line 30:\n" + QString::fromStdString(warning.Message)},
      {0, "Error (placeholders) in <b>Bold</b>\\nforged: line 1 [de_DE], line 22, column 7:\n"
          "placeholders differ: the native text has \"%s\", the translation \"\""},
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.row);
    table->setCurrentIndex(table->model()->index(s.row, TFindingsModel::fcRow));
    QApplication::processEvents();
    EXPECT_EQ(detail->toPlainText(), s.text);
    EXPECT_EQ(detail->document()->blockCount(), 2) << "one line for the place, one for the message";
    EXPECT_EQ(detail->horizontalScrollBar()->maximum(), 0) << "wrapped";
  }
  // The long message takes several lines of the pane.
  table->setCurrentIndex(table->model()->index(1, TFindingsModel::fcRow));
  QApplication::processEvents();
  EXPECT_GT(detail->verticalScrollBar()->maximum(), 0) << "more lines than the pane shows";

  // Sorted, the chosen finding stays chosen and shown.
  table->horizontalHeader()->setSortIndicator(TFindingsModel::fcLine, Qt::DescendingOrder);
  EXPECT_EQ(table->currentIndex().row(), 0);
  EXPECT_TRUE(detail->toPlainText().startsWith("Warning (lines) in Forms.TMain.Long.Hint"));

  // A run without findings leaves the pane empty.
  page.ShowResult(TConversionResult{}, true);
  EXPECT_TRUE(detail->toPlainText().isEmpty());
}

// "Save Report..." writes the last finished run's report in the format its
// file's extension names, through the writers of lpj2qdxbuild.
TEST_F(StatisticsTest, SaveReportWritesTheFormatOfTheExtension) {
  auto* button = Child<QPushButton>(*page_, "btnSaveReport");
  EXPECT_FALSE(button->isEnabled()) << "before the first run";
  EXPECT_EQ(Child<QFileDialog>(*page_, "sdReport")->nameFilters(),
            QStringList({"JSON report (*.json)", "SARIF log (*.sarif)", "HTML page (*.html *.htm)"}));
  Run(project_, true);
  ASSERT_TRUE(button->isEnabled());

  auto json = [](const std::string& text) {
    const TJsonValue report = ReadJson(text);
    const TJsonValue* findings = report.Find("findings");
    ASSERT_NE(findings, nullptr);
    ASSERT_EQ(findings->Items().size(), 2u);
    EXPECT_EQ(findings->Items()[0].Find("row")->Text(), "Forms.TMain.Save.Caption");
    EXPECT_EQ(findings->Items()[1].Find("row")->Text(), "Forms.TMain.Open.Caption");
  };
  auto sarif = [](const std::string& text) {
    const TJsonValue log = ReadJson(text);
    ASSERT_NE(log.Find("runs"), nullptr);
    ASSERT_EQ(log.Find("runs")->Items().size(), 1u);
    const TJsonValue* results = log.Find("runs")->Items()[0].Find("results");
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->Items().size(), 2u);
    EXPECT_EQ(results->Items()[0].Find("ruleId")->Text(), "punctuation");
    EXPECT_EQ(results->Items()[1].Find("ruleId")->Text(), "placeholders");
  };
  auto html = [](const std::string& text) {
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u) << text.substr(0, 100);
    for (const char* row : {"Forms.<wbr>TMain.<wbr>Save.<wbr>Caption", "Forms.<wbr>TMain.<wbr>Open.<wbr>Caption"})
      EXPECT_NE(text.find(row), std::string::npos) << row;
    EXPECT_NE(text.find("German (de_DE)"), std::string::npos);
  };
  struct Case {
    const char* typed;
    int type;             // the file type chosen in the dialog; -1: left as it is
    const char* written;  // the file's name
    std::function<void(const std::string&)> check;
  };
  const Case cases[] = {
      {"report.json", -1, "report.json", json},
      {"report.SARIF", -1, "report.SARIF", sarif},
      {"report.htm", -1, "report.htm", html},
      {"sarif.html", 1, "sarif.html", html},  // the extension wins over the type
      {"typed", 1, "typed.sarif", sarif},      // a name without one gets the type's
      {"typed", 2, "typed.html", html},
  };
  TMessageBoxAnswerer answerer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    SaveReport(dir_.Path(c.typed), c.type);
    const std::filesystem::path file = dir_.Path(c.written);
    ASSERT_TRUE(std::filesystem::exists(file));
    c.check(test::ReadFile(file.string()));
  }
  EXPECT_EQ(answerer.Texts(), QStringList());
  // The next report starts in that folder, also after a restart.
  EXPECT_EQ(w.CurrentSettings().ReportFolder, QString::fromStdString(dir_.path()));

  // A failed run leaves nothing to report.
  const std::filesystem::path broken = dir_.Path("broken.lpj");
  test::WriteFile(broken.string(), "<project><languages>");
  Run(broken, true);
  EXPECT_FALSE(button->isEnabled());
}

// A report never lands on a file of the run, and a folder it cannot be
// written to is named with the system's reason; nothing is left behind.
TEST_F(StatisticsTest, SaveReportRefusesTheRunsFilesAndNamesAWriteError) {
  Run(project_, true);
  const std::string project = test::ReadFile(project_.string());
  const std::string dictionary = test::ReadFile(dir_.Path("languages.qdx").string());
  // /sys takes no new file, not even from root.
  const std::filesystem::path unwritable = "/sys/lpj2qdx-report.json";
  const int fd = ::open(unwritable.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_EQ(fd, -1) << unwritable;
  const std::string reason = std::strerror(errno);
  struct Case {
    std::filesystem::path file;
    std::vector<std::string> shown;  // parts of the message box's text
  };
  const Case cases[] = {
      {project_, {project_.string(), "project file"}},
      {dir_.Path("languages.qdx"), {dir_.Path("languages.qdx").string(), "dictionary"}},
      {unwritable, {unwritable.string(), ": " + reason}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TMessageBoxAnswerer answerer;
    SaveReport(c.file);
    ASSERT_TRUE(WaitFor([&answerer] { return !answerer.Texts().isEmpty(); }));
    for (const std::string& part : c.shown)
      EXPECT_TRUE(answerer.Texts().front().contains(QString::fromStdString(part)))
          << part << " in " << answerer.Texts().front().toStdString();
  }
  EXPECT_EQ(test::ReadFile(project_.string()), project);
  EXPECT_EQ(test::ReadFile(dir_.Path("languages.qdx").string()), dictionary);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2) << "no report, no temporary file";
}

}  // namespace
}  // namespace lpj
