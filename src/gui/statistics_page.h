// The main window's Statistics page: what the last finished run wrote, one
// bar per project language for the share of rows it translates (of those
// written and those skipped as untranslated), the rows missing in the
// language chosen (by a click on its line), and, when the run checked its
// translations, a table of the findings with the selected one in full below
// it. A splitter shares the page's height between the three.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "engine/result.h"
#include "gui/findings_model.h"

class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QScrollArea;
class QTableView;

namespace lpj {

class TStatisticsPage : public QWidget {
  Q_OBJECT

 public:
  TStatisticsPage();

  // Shows a finished run; `checked`: the run checked its translations.
  void ShowResult(const TConversionResult& result, bool checked);
  // Says that there is no finished run to show.
  void ShowNoResult();

  // The selected findings as text: one line per row, in the table's order,
  // the cells separated by tabs. What "Copy" puts on the clipboard.
  QString SelectedFindingsText() const;

  // Lists the rows that language `index` (in column order) is missing.
  void ChooseLanguage(int index);

  // The splitter's sizes, as the settings remember them: those restored
  // until the splitter has been shown.
  QByteArray SplitterState() const;
  void RestoreSplitterState(const QByteArray& state);

 protected:
  // A click on a language's name, bar or numbers chooses it; notes when
  // the splitter is first shown.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowLanguages(const TConversionResult& result);
  void ShowFindings(const TConversionResult& result);
  void ShowCurrentFinding();
  void CopyFindings();

  QLabel* lbNoStatistics;
  QWidget* pnlStatistics;
  QLabel* lbDictionary;
  QLabel* lbRowsWritten;
  QLabel* lbRowsUntranslated;
  QLabel* lbRowsDuplicate;
  QSplitter* splStatistics;
  QScrollArea* sbLanguages;
  QWidget* pnlMissingRows;
  QLabel* lbMissingRows;
  QListWidget* lstMissingRows;
  QWidget* pnlFindings;
  QLabel* lbFindings;
  QTableView* tvFindings;
  QPlainTextEdit* memFinding;
  QAction* actCopy;
  QAction* actSelectAll;
  TFindingsModel* findings_;
  // The shown run's languages and missing rows; the chosen language's line.
  std::vector<TLanguageResult> languages_;
  std::vector<std::string> missingRows_;
  std::vector<std::vector<QWidget*>> languageLines_;  // name, bar, numbers
  int chosen_ = -1;
  QByteArray restoredSplitterState_;
  bool splitterShown_ = false;
};

}  // namespace lpj
