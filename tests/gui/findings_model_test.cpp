// The findings table's model: sorted by any column, ascending or
// descending, equal keys in the run's order, texts case-blind; back to the
// run's order; a selection follows its finding through a sort.
#include <algorithm>
#include <string>

#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include "gui/findings_model.h"

namespace lpj {
namespace {

// A finding whose message names it.
TFinding Finding(const char* message, const char* row, const char* language, int line, TCheckKind kind) {
  TFinding finding;
  finding.Row = row;
  finding.Language = language;
  finding.Line = line;
  finding.Kind = kind;
  finding.Severity = kind == TCheckKind::Placeholders ? TCheckSeverity::Error : TCheckSeverity::Warning;
  finding.Message = message;
  return finding;
}

class FindingsModelTest : public testing::Test {
 protected:
  FindingsModelTest() {
    model_.SetFindings({
        Finding("a", "b.Row", "de", 5, TCheckKind::Punctuation),
        Finding("b", "A.Row", "fr", 5, TCheckKind::Placeholders),
        Finding("c", "a.row", "de", 0, TCheckKind::Accelerator),  // no line known
        Finding("d", "C", "DE", 12, TCheckKind::Placeholders),
    });
  }

  // The findings, named by their messages, in the table's order.
  std::string Order() const {
    std::string order;
    for (int row = 0; row < model_.rowCount(); ++row)
      order += model_.index(row, TFindingsModel::fcMessage).data().toString().toStdString();
    return order;
  }

  TFindingsModel model_{QIcon(), QIcon()};
};

TEST_F(FindingsModelTest, SortsByEachColumnKeepingTheRunsOrderAmongEquals) {
  EXPECT_EQ(Order(), "abcd") << "the run's order";
  struct Sort {
    int column;
    Qt::SortOrder order;
    const char* expected;
  };
  const Sort sorts[] = {
      {TFindingsModel::fcRow, Qt::AscendingOrder, "bcad"},  // "A.Row" and "a.row" are equal
      {TFindingsModel::fcRow, Qt::DescendingOrder, "dabc"},
      {TFindingsModel::fcLanguage, Qt::AscendingOrder, "acdb"},  // "de" and "DE" too
      {TFindingsModel::fcLanguage, Qt::DescendingOrder, "bacd"},
      {TFindingsModel::fcLine, Qt::AscendingOrder, "cabd"},  // unknown first, then as numbers
      {TFindingsModel::fcLine, Qt::DescendingOrder, "dabc"},
      {TFindingsModel::fcCheck, Qt::AscendingOrder, "bdca"},  // in the order the checks run
      {TFindingsModel::fcCheck, Qt::DescendingOrder, "acbd"},
      {TFindingsModel::fcMessage, Qt::DescendingOrder, "dcba"},
      {-1, Qt::AscendingOrder, "abcd"},
  };
  for (const Sort& sort : sorts) {
    SCOPED_TRACE(sort.column);
    SCOPED_TRACE(sort.order);
    model_.sort(sort.column, sort.order);
    EXPECT_EQ(Order(), sort.expected);
    // Every cell and accessor agrees with the order.
    for (int row = 0; row < model_.rowCount(); ++row) {
      const TFinding& finding = model_.Finding(row);
      EXPECT_EQ(model_.MessageText(row).toStdString(), finding.Message);
      EXPECT_EQ(model_.index(row, TFindingsModel::fcRow).data().toString().toStdString(), finding.Row);
      EXPECT_EQ(model_.index(row, TFindingsModel::fcLine).data().toString(),
                finding.Line > 0 ? QString::number(finding.Line) : QString());
    }
  }

  // The next run's findings come sorted as the table is.
  model_.sort(TFindingsModel::fcLine, Qt::DescendingOrder);
  model_.SetFindings({Finding("x", "X", "de", 1, TCheckKind::Lines), Finding("y", "Y", "de", 2, TCheckKind::Lines)});
  EXPECT_EQ(Order(), "yx");
}

TEST_F(FindingsModelTest, TheSelectionAndTheCurrentFindingFollowASort) {
  QItemSelectionModel selection(&model_);
  selection.setCurrentIndex(model_.index(3, TFindingsModel::fcMessage),
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  selection.select(model_.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  model_.sort(TFindingsModel::fcCheck, Qt::AscendingOrder);  // "bdca"
  ASSERT_EQ(Order(), "bdca");
  EXPECT_EQ(selection.currentIndex().row(), 1) << "d";
  EXPECT_EQ(selection.currentIndex().column(), TFindingsModel::fcMessage);
  QModelIndexList rows = selection.selectedRows();
  std::sort(rows.begin(), rows.end());
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].row(), 1) << "d";
  EXPECT_EQ(rows[1].row(), 3) << "a";

  // New findings: nothing selected.
  model_.SetFindings({Finding("e", "E", "de", 1, TCheckKind::Lines)});
  EXPECT_FALSE(selection.currentIndex().isValid());
  EXPECT_FALSE(selection.hasSelection());
}

}  // namespace
}  // namespace lpj
