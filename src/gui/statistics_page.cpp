#include "gui/statistics_page.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include "engine/report.h"
#include "gui/plain_text.h"
#include "gui/widget_helpers.h"
#include "text/line_escape.h"

namespace lpj {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A project's text as one line of a table cell, escaped as on the console
// and with its bidirectional controls shown.
QString LineText(const std::string& text) { return VisibleText(FromUtf8(text)); }

// A cell shows at most this many characters (its tooltip four times as
// many, its copy all): measuring and drawing 64 KiB row names would freeze
// the page.
constexpr qsizetype kMaxCellCharacters = 500;

QString Shortened(const QString& text, qsizetype characters) {
  return text.size() <= characters ? text : text.left(characters) + QChar(0x2026);
}

// "T of R (P%)", P rounded down; without the share when no row was written.
QString TranslatedText(int translated, int written) {
  QString text = QString("%1 of %2").arg(translated).arg(written);
  if (written > 0) text += QString(" (%1%)").arg(static_cast<long long>(translated) * 100 / written);
  return text;
}

// The sort key of a findings cell: the line as a number, the rest as text;
// and the whole text, for copying.
constexpr int kSortRole = Qt::UserRole;
constexpr int kFullTextRole = Qt::UserRole + 1;

QStandardItem* Cell(const QString& text, const QVariant& sortKey = {}) {
  auto* item = new QStandardItem(Shortened(text, kMaxCellCharacters));
  item->setEditable(false);
  item->setToolTip(PlainToolTip(Shortened(text, 4 * kMaxCellCharacters)));
  item->setData(sortKey.isValid() ? sortKey : QVariant(text), kSortRole);
  item->setData(text, kFullTextRole);
  return item;
}

}  // namespace

TStatisticsPage::TStatisticsPage() {
  setObjectName("shtStatistics");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 12);

  lbNoStatistics = Named(new QLabel("Statistics appear here after a finished run."), "lbNoStatistics");
  lbNoStatistics->setAlignment(Qt::AlignCenter);
  lbNoStatistics->setWordWrap(true);
  lbNoStatistics->setForegroundRole(QPalette::PlaceholderText);
  layout->addWidget(lbNoStatistics);

  pnlStatistics = Named(new QWidget, "pnlStatistics");
  auto* statistics = new QVBoxLayout(pnlStatistics);
  statistics->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pnlStatistics);

  // The dictionary and its rows.
  lbDictionary = Named(PlainLabel(), "lbDictionary");
  QFont bold = lbDictionary->font();
  bold.setBold(true);
  lbDictionary->setFont(bold);
  statistics->addWidget(lbDictionary);
  auto* rows = new QFormLayout;
  rows->setContentsMargins(0, 0, 0, 0);
  lbRowsWritten = Named(new QLabel, "lbRowsWritten");
  lbRowsUntranslated = Named(new QLabel, "lbRowsUntranslated");
  lbRowsDuplicate = Named(new QLabel, "lbRowsDuplicate");
  rows->addRow("Rows written:", lbRowsWritten);
  rows->addRow("Skipped as untranslated:", lbRowsUntranslated);
  rows->addRow("Skipped as duplicates:", lbRowsDuplicate);
  statistics->addLayout(rows);

  // The languages' bars take the room they need, the findings the rest;
  // with many languages both share it and the bars scroll.
  sbLanguages = Named(new QScrollArea, "sbLanguages");
  sbLanguages->setWidgetResizable(true);
  sbLanguages->setFrameShape(QFrame::NoFrame);
  sbLanguages->viewport()->setAutoFillBackground(false);  // the page's own background
  statistics->addWidget(sbLanguages, 1);

  pnlFindings = Named(new QWidget, "pnlFindings");
  auto* findings = new QVBoxLayout(pnlFindings);
  findings->setContentsMargins(0, 4, 0, 0);
  lbFindings = Named(new QLabel, "lbFindings");
  findings->addWidget(lbFindings);
  findings_ = new QStandardItemModel(0, fcCount, this);
  findings_->setHorizontalHeaderLabels({"Row", "Language", "Line", "Check", "Message"});
  sortedFindings_ = new QSortFilterProxyModel(this);
  sortedFindings_->setSourceModel(findings_);
  sortedFindings_->setSortRole(kSortRole);
  sortedFindings_->setSortCaseSensitivity(Qt::CaseInsensitive);
  tvFindings = Named(new QTableView, "tvFindings");
  tvFindings->setModel(sortedFindings_);
  tvFindings->setSelectionBehavior(QAbstractItemView::SelectRows);
  tvFindings->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tvFindings->setWordWrap(false);
  tvFindings->verticalHeader()->hide();
  tvFindings->horizontalHeader()->setStretchLastSection(true);
  tvFindings->horizontalHeader()->setSortIndicatorClearable(true);  // a third click: the run's order
  tvFindings->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  tvFindings->setSortingEnabled(true);
  findings->addWidget(tvFindings, 1);
  statistics->addWidget(pnlFindings, 1);
  statistics->addStretch();  // below short bars when there are no findings

  // Copying: Ctrl+C and the context menu.
  actCopy = Named(new QAction("&Copy", tvFindings), "actCopy");
  actCopy->setShortcut(QKeySequence::Copy);
  actCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actCopy, &QAction::triggered, this, &TStatisticsPage::CopyFindings);
  actSelectAll = Named(new QAction("Select &All", tvFindings), "actSelectAll");
  actSelectAll->setShortcut(QKeySequence::SelectAll);
  actSelectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(actSelectAll, &QAction::triggered, tvFindings, &QTableView::selectAll);
  tvFindings->addActions({actCopy, actSelectAll});
  tvFindings->setContextMenuPolicy(Qt::ActionsContextMenu);

  ShowNoResult();
}

void TStatisticsPage::ShowNoResult() {
  pnlStatistics->hide();
  lbNoStatistics->show();
  findings_->removeRows(0, findings_->rowCount());
}

void TStatisticsPage::ShowResult(const TConversionResult& result, bool checked) {
  QString dictionary = QString::fromStdString(result.OutputFile);
  lbDictionary->setText(QFileInfo(dictionary).fileName());
  lbDictionary->setToolTip(PlainToolTip(dictionary));
  lbRowsWritten->setText(QString::number(result.RowsWritten));
  lbRowsUntranslated->setText(QString::number(result.RowsUntranslated));
  lbRowsDuplicate->setText(QString::number(result.RowsDuplicate));
  ShowLanguages(result);
  ShowFindings(result);
  pnlFindings->setVisible(checked);
  lbNoStatistics->hide();
  pnlStatistics->show();
}

// One line per language, in the dictionary's column order: its name, a bar
// of the written rows it translates, and the numbers.
void TStatisticsPage::ShowLanguages(const TConversionResult& result) {
  auto* languages = Named(new QWidget, "pnlLanguages");
  auto* grid = new QGridLayout(languages);
  grid->setContentsMargins(0, 4, 0, 4);
  grid->setColumnStretch(1, 1);
  int written = result.RowsWritten;
  for (int i = 0; i < static_cast<int>(result.Languages.size()); ++i) {
    const TLanguageResult& language = result.Languages[static_cast<size_t>(i)];
    QString code = FromUtf8(language.Code);
    QString caption = language.Name.empty() ? code : FromUtf8(language.Name) + " (" + code + ")";
    auto* name = Named(PlainLabel(caption), "lbLanguage");
    auto* bar = Named(new QProgressBar, "pbLanguage");
    bar->setFixedHeight(name->sizeHint().height());  // as high as a line of text
    bar->setRange(0, std::max(written, 1));  // a range of 0 to 0 would show a busy bar
    bar->setValue(language.Translated);
    bar->setTextVisible(false);
    bar->setAccessibleName(caption);
    bar->setToolTip(PlainToolTip(TranslatedText(language.Translated, written) + " rows translated into " + caption));
    auto* count = Named(new QLabel(TranslatedText(language.Translated, written)), "lbTranslated");
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(name, i, 0);
    grid->addWidget(bar, i, 1);
    grid->addWidget(count, i, 2);
  }
  grid->setRowStretch(static_cast<int>(result.Languages.size()), 1);
  sbLanguages->setWidget(languages);  // the last run's bars go
  languages->setAutoFillBackground(false);  // setWidget turned it on: the page's background shows
  sbLanguages->setMaximumHeight(languages->sizeHint().height());
}

void TStatisticsPage::ShowFindings(const TConversionResult& result) {
  TFindingCounts counts = CountFindings(result);
  lbFindings->setText(QString("Checked %1 translations: %2 errors, %3 warnings")
                          .arg(result.CheckedTranslations)
                          .arg(counts.Errors)
                          .arg(counts.Warnings));
  findings_->removeRows(0, findings_->rowCount());
  const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (const TFinding& finding : result.Findings) {
    // The check's icon tells an error from a warning; sorted, the checks
    // come in the order they run, errors first.
    bool error = finding.Severity == TCheckSeverity::Error;
    QStandardItem* check = Cell(CheckName(finding.Kind), static_cast<int>(finding.Kind));
    check->setIcon(error ? errorIcon : warningIcon);
    check->setToolTip(QString(error ? "Error: " : "Warning: ") + CheckName(finding.Kind));
    findings_->appendRow({
        Cell(LineText(finding.Row)),
        Cell(LineText(finding.Language)),
        Cell(finding.Line > 0 ? QString::number(finding.Line) : QString(), finding.Line),
        check,
        Cell(LineText(finding.Message)),
    });
  }
  tvFindings->resizeColumnsToContents();
  // A long row name is not shown whole, so that the message has room; its
  // tool tip holds it.
  tvFindings->setColumnWidth(fcRow, std::min(tvFindings->columnWidth(fcRow), 22 * fontMetrics().averageCharWidth()));
}

QString TStatisticsPage::SelectedFindingsText() const {
  QModelIndexList selected = tvFindings->selectionModel()->selectedRows();
  std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QString text;
  for (const QModelIndex& index : selected) {
    QStringList cells;
    for (int column = 0; column < fcCount; ++column) {
      // Escaped already: no cell holds a tab or a line break.
      cells << sortedFindings_->index(index.row(), column).data(kFullTextRole).toString();
    }
    text += cells.join('\t') + '\n';
  }
  return text;
}

void TStatisticsPage::CopyFindings() {
  QString text = SelectedFindingsText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

}  // namespace lpj
