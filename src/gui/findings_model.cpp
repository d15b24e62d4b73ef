/*
 * Presents the findings as a table whose sorting never moves the findings themselves. order_ maps
 * each shown row to an index into findings_, and texts_ runs parallel to findings_, so both are
 * rebuilt whenever the findings are replaced. Cell texts are escaped on first use and kept in
 * texts_, from where the cells, tips and sorting take them. Text and FullText expect a finding's
 * index, while the public getters and data() take a shown row and translate it through order_.
 */
#include "gui/findings_model.h"

#include <algorithm>
#include <numeric>

#include "check/check.h"
#include "gui/plain_text.h"

namespace lpj {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A project's text as one line of a cell, escaped as on the console and with
// its bidirectional controls shown.
QString LineText(const std::string& text) { return VisibleText(FromUtf8(text)); }

// The limit counts UTF-16 units, and the ellipsis comes on top: a cut text is one longer than the
// limit.
QString Shortened(const QString& text, qsizetype characters) {
  return text.size() <= characters ? text : text.left(characters) + QChar(0x2026);
}

}  // namespace

TFindingsModel::TFindingsModel(const QIcon& errorIcon, const QIcon& warningIcon, QObject* parent)
    : QAbstractTableModel(parent), errorIcon_(errorIcon), warningIcon_(warningIcon) {}

// The sort column and direction last chosen stay in force for the new findings. Everything changes
// between the begin and end calls, as views may not read a half-replaced model.
void TFindingsModel::SetFindings(std::vector<TFinding> findings) {
  beginResetModel();
  findings_ = std::move(findings);
  texts_.assign(findings_.size(), {});
  Order();
  endResetModel();
}

// Fills the cache although const. Any column other than the row and language gives the message, so
// callers pass only text columns. The reference holds until SetFindings replaces the cache.
const QString& TFindingsModel::Text(size_t finding, int column) const {
  TShownTexts& texts = texts_[finding];
  const TFinding& f = findings_[finding];
  std::optional<QString>& text = column == fcRow ? texts.Row : column == fcLanguage ? texts.Language : texts.Message;
  if (!text) text = LineText(column == fcRow ? f.Row : column == fcLanguage ? f.Language : f.Message);
  return *text;
}

const TFinding& TFindingsModel::Finding(int row) const { return findings_[order_[static_cast<size_t>(row)]]; }
QString TFindingsModel::RowText(int row) const { return Text(order_[static_cast<size_t>(row)], fcRow); }
QString TFindingsModel::LanguageText(int row) const { return Text(order_[static_cast<size_t>(row)], fcLanguage); }
QString TFindingsModel::MessageText(int row) const { return Text(order_[static_cast<size_t>(row)], fcMessage); }

int TFindingsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

int TFindingsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fcCount; }

// A finding with no line, held as 0, gives an empty cell instead of a "0".
QString TFindingsModel::FullText(size_t finding, int column) const {
  switch (column) {
    case fcRow:
    case fcLanguage:
    case fcMessage: return Text(finding, column);
    case fcLine: return findings_[finding].Line > 0 ? QString::number(findings_[finding].Line) : QString();
    case fcCheck: return CheckName(findings_[finding].Kind);
  }
  return {};
}

QVariant TFindingsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const size_t finding = order_[static_cast<size_t>(index.row())];
  const bool error = findings_[finding].Severity == TCheckSeverity::Error;
  switch (role) {
    case Qt::DisplayRole:
      return Shortened(FullText(finding, index.column()), kMaxCellCharacters);
    case kFullTextRole:
      return FullText(finding, index.column());
    case Qt::ToolTipRole:
      // The check's tip tells an error from a warning, as its icon does.
      if (index.column() == fcCheck)
        return QString(error ? "Error: " : "Warning: ") + CheckName(findings_[finding].Kind);
      return PlainToolTip(Shortened(FullText(finding, index.column()), 4 * kMaxCellCharacters));
    case Qt::DecorationRole:
      if (index.column() == fcCheck) return error ? errorIcon_ : warningIcon_;
      break;
  }
  return {};
}

QVariant TFindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const kHeaders[fcCount] = {"Row", "Language", "Line", "Check", "Message"};
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < fcCount)
    return QString(kHeaders[section]);
  return QAbstractTableModel::headerData(section, orientation, role);
}

void TFindingsModel::sort(int column, Qt::SortOrder order) {
  // Announced before the persistent indexes are read, because views may create more of them in
  // answer to this signal.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Selections and the current line follow their findings.
  const QModelIndexList before = persistentIndexList();
  std::vector<size_t> findingsBefore;
  findingsBefore.reserve(static_cast<size_t>(before.size()));
  for (const QModelIndex& index : before) findingsBefore.push_back(order_[static_cast<size_t>(index.row())]);

  sortColumn_ = column;
  sortOrder_ = order;
  Order();

  std::vector<int> lineOf(order_.size());
  for (size_t line = 0; line < order_.size(); ++line) lineOf[order_[line]] = static_cast<int>(line);
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i)
    after << index(lineOf[findingsBefore[static_cast<size_t>(i)]], before[i].column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Starts from the findings' own order each time, so the result does not depend on earlier sorts. A
// column out of range, such as -1, leaves that order as it is.
void TFindingsModel::Order() {
  order_.resize(findings_.size());
  std::iota(order_.begin(), order_.end(), size_t{0});
  const int column = sortColumn_;
  if (column < 0 || column >= fcCount) return;
  // Texts compare case-blind by their case-folded forms, made once.
  std::vector<QString> folded;
  // Folding inside the comparison would repeat it for every pair compared. This also fills the
  // text cache for the whole column.
  if (column != fcLine && column != fcCheck) {
    folded.reserve(findings_.size());
    for (size_t i = 0; i < findings_.size(); ++i) folded.push_back(FullText(i, column).toCaseFolded());
  }
  auto less = [this, column, &folded](size_t a, size_t b) {
    switch (column) {
      case fcLine: return findings_[a].Line < findings_[b].Line;
      case fcCheck: return static_cast<int>(findings_[a].Kind) < static_cast<int>(findings_[b].Kind);
      default: return folded[a] < folded[b];
    }
  };
  // Descending swaps the arguments instead of reversing the result, so equal findings keep their
  // own order in both directions. Negating less would break the strict ordering that the sort
  // requires.
  if (sortOrder_ == Qt::AscendingOrder)
    std::stable_sort(order_.begin(), order_.end(), less);
  else
    std::stable_sort(order_.begin(), order_.end(), [&less](size_t a, size_t b) { return less(b, a); });
}

}  // namespace lpj
