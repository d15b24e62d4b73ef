// The findings of a checked run as a table: one line per finding, in the
// run's order until sorted by a column. Texts of the project are shown on
// one line with their control characters escaped (VisibleText), a cell
// cut short; kFullTextRole gives a cell's whole text. A text is escaped
// when first asked for, so that thousands of findings show at once.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

#include <optional>
#include <vector>

#include "engine/result.h"

namespace lpj {

class TFindingsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum TColumn { fcRow, fcLanguage, fcLine, fcCheck, fcMessage, fcCount };
  // A cell's whole text, where Qt::DisplayRole may shorten it.
  static constexpr int kFullTextRole = Qt::UserRole + 1;
  // A cell shows at most this many characters (its tooltip four times as
  // many): measuring and drawing 64 KiB row names would freeze the table.
  static constexpr qsizetype kMaxCellCharacters = 500;

  // The check column shows `errorIcon` or `warningIcon`.
  TFindingsModel(const QIcon& errorIcon, const QIcon& warningIcon, QObject* parent = nullptr);

  // Shows `findings`, given in the run's order, sorted as the last sort()
  // asked; an empty vector clears.
  void SetFindings(std::vector<TFinding> findings);
  // The finding on line `row` of the table, as sorted now.
  const TFinding& Finding(int row) const;
  // The finding's row name, language and message as the table shows them
  // (escaped, whole).
  QString RowText(int row) const;
  QString LanguageText(int row) const;
  QString MessageText(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Texts sort case-blind, the line as a number, the check in the order the
  // checks run; findings that compare equal keep the run's order. A column
  // < 0: the run's order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  // A finding's texts as shown, each escaped once, when first asked for.
  struct TShownTexts {
    std::optional<QString> Row, Language, Message;
  };
  // The shown text of the row, language or message column.
  const QString& Text(size_t finding, int column) const;
  QString FullText(size_t finding, int column) const;
  // Fills order_ as sortColumn_ and sortOrder_ ask.
  void Order();

  QIcon errorIcon_, warningIcon_;
  std::vector<TFinding> findings_;
  mutable std::vector<TShownTexts> texts_;
  std::vector<size_t> order_;  // the table's line -> the finding's index
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace lpj
