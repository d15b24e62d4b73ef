// The main window's Statistics page: what the last finished run wrote, one
// bar per project language for the share of written rows it translates,
// and, when the run checked its translations, a table of the findings.
#pragma once

#include <QString>
#include <QWidget>

#include "engine/result.h"

class QAction;
class QLabel;
class QScrollArea;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace lpj {

class TStatisticsPage : public QWidget {
  Q_OBJECT

 public:
  // The findings table's columns, in order.
  enum TFindingColumn { fcRow, fcLanguage, fcLine, fcCheck, fcMessage, fcCount };

  TStatisticsPage();

  // Shows a finished run; `checked`: the run checked its translations.
  void ShowResult(const TConversionResult& result, bool checked);
  // Says that there is no finished run to show.
  void ShowNoResult();

  // The selected findings as text: one line per row, in the table's order,
  // the cells separated by tabs. What "Copy" puts on the clipboard.
  QString SelectedFindingsText() const;

 private:
  void ShowLanguages(const TConversionResult& result);
  void ShowFindings(const TConversionResult& result);
  void CopyFindings();

  QLabel* lbNoStatistics;
  QWidget* pnlStatistics;
  QLabel* lbDictionary;
  QLabel* lbRowsWritten;
  QLabel* lbRowsUntranslated;
  QLabel* lbRowsDuplicate;
  QScrollArea* sbLanguages;
  QWidget* pnlFindings;
  QLabel* lbFindings;
  QTableView* tvFindings;
  QAction* actCopy;
  QAction* actSelectAll;
  QStandardItemModel* findings_;
  QSortFilterProxyModel* sortedFindings_;
};

}  // namespace lpj
