#include "gui/statistics_page.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include "engine/run_files.h"
#include "gui/message_box.h"
#include "gui/plain_text.h"
#include "gui/widget_helpers.h"
#include "report/finding_counts.h"
#include "report/finding_text.h"
#include "report/report_files.h"
#include "report/report_input.h"

namespace lpj {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A project's text as one line of a table cell, escaped as on the console
// and with its bidirectional controls shown.
QString LineText(const std::string& text) { return VisibleText(FromUtf8(text)); }

// A missing row shows at most this many characters, as a findings cell.
constexpr qsizetype kMaxCellCharacters = TFindingsModel::kMaxCellCharacters;
// The finding shown in full shows a text of up to this many characters (a
// copy holds all of a longer one).
constexpr qsizetype kMaxDetailCharacters = 16 * kMaxCellCharacters;

QString Shortened(const QString& text, qsizetype characters) {
  return text.size() <= characters ? text : text.left(characters) + QChar(0x2026);
}

// "T of R (P%)", P rounded down; without the share when there are no rows.
QString TranslatedText(int translated, int rows) { return FromUtf8(TranslatedShare(translated, rows)); }

// A language as the page names it: "German (de_DE)", or the code alone.
QString LanguageCaption(const TLanguageResult& language) {
  QString code = FromUtf8(language.Code);
  return language.Name.empty() ? code : FromUtf8(language.Name) + " (" + code + ")";
}

constexpr char kLanguageIndex[] = "languageIndex";

// The file types "Save Report..." offers, and the extension each gives a
// name typed without one. The extension, not the type, chooses the format.
struct TReportType {
  const char* filter;
  const char* suffix;
};
constexpr TReportType kReportTypes[] = {
    {"JSON report (*.json)", "json"},
    {"SARIF log (*.sarif)", "sarif"},
    {"HTML page (*.html *.htm)", "html"},
};

// "no warnings", "1 warning", "2 warnings".
QString Counted(int count, const char* one, const char* many) {
  if (count == 0) return QString("no ") + many;
  return QString("%1 %2").arg(count).arg(count == 1 ? one : many);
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

  // The languages' bars, the chosen language's missing rows and the
  // findings share the rest of the page; the user moves the splitter's
  // handles, and with many languages the bars scroll.
  splStatistics = Named(new QSplitter(Qt::Vertical), "splStatistics");
  splStatistics->setChildrenCollapsible(false);
  splStatistics->installEventFilter(this);
  statistics->addWidget(splStatistics, 1);
  sbLanguages = Named(new QScrollArea, "sbLanguages");
  sbLanguages->setWidgetResizable(true);
  sbLanguages->setFrameShape(QFrame::NoFrame);
  sbLanguages->viewport()->setAutoFillBackground(false);  // the page's own background
  splStatistics->addWidget(sbLanguages);

  pnlMissingRows = Named(new QWidget, "pnlMissingRows");
  auto* missing = new QVBoxLayout(pnlMissingRows);
  missing->setContentsMargins(0, 4, 0, 0);
  lbMissingRows = Named(PlainLabel(), "lbMissingRows");
  missing->addWidget(lbMissingRows);
  lstMissingRows = Named(new QListWidget, "lstMissingRows");
  lstMissingRows->setUniformItemSizes(true);  // long lists stay quick
  lstMissingRows->setSelectionMode(QAbstractItemView::ExtendedSelection);
  missing->addWidget(lstMissingRows, 1);
  splStatistics->addWidget(pnlMissingRows);

  pnlFindings = Named(new QWidget, "pnlFindings");
  auto* findings = new QVBoxLayout(pnlFindings);
  findings->setContentsMargins(0, 4, 0, 0);
  lbFindings = Named(new QLabel, "lbFindings");
  findings->addWidget(lbFindings);
  findings_ = new TFindingsModel(style()->standardIcon(QStyle::SP_MessageBoxCritical),
                                 style()->standardIcon(QStyle::SP_MessageBoxWarning), this);
  tvFindings = Named(new QTableView, "tvFindings");
  tvFindings->setModel(findings_);
  tvFindings->setSelectionBehavior(QAbstractItemView::SelectRows);
  tvFindings->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // One line per finding, every line as high as the next: no row is
  // measured, so that thousands of findings show and sort at once. The
  // finding chosen is shown whole below the table.
  tvFindings->setWordWrap(false);
  tvFindings->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  tvFindings->verticalHeader()->hide();
  tvFindings->horizontalHeader()->setStretchLastSection(true);
  // A column is as wide as its widest cell among the lines shown and this
  // many more: measuring every line of thousands would be a pause.
  tvFindings->horizontalHeader()->setResizeContentsPrecision(250);
  tvFindings->horizontalHeader()->setSortIndicatorClearable(true);  // a third click: the run's order
  tvFindings->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  tvFindings->setSortingEnabled(true);
  findings->addWidget(tvFindings, 1);
  // The current finding, wrapped: a long message or row name is read
  // without scrolling sideways.
  memFinding = Named(new QPlainTextEdit, "memFinding");
  memFinding->setReadOnly(true);
  memFinding->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memFinding->setPlaceholderText("Select a finding to read it whole here.");
  memFinding->setFixedHeight(5 * fontMetrics().lineSpacing() + 2 * memFinding->frameWidth() +
                             static_cast<int>(2 * memFinding->document()->documentMargin()));
  findings->addWidget(memFinding);
  connect(tvFindings->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TStatisticsPage::ShowCurrentFinding);
  connect(findings_, &QAbstractItemModel::modelReset, this, &TStatisticsPage::ShowCurrentFinding);
  splStatistics->addWidget(pnlFindings);
  splStatistics->setStretchFactor(1, 1);
  splStatistics->setStretchFactor(2, 1);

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

  // The report of the run shown, in the format of the file's extension.
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 4, 0, 0);
  buttons->addStretch(1);
  btnSaveReport = Named(new QPushButton("Save Report..."), "btnSaveReport");
  btnSaveReport->setToolTip("Save the findings and statistics of the run as a JSON report, a SARIF log or an HTML page.");
  connect(btnSaveReport, &QPushButton::clicked, this, &TStatisticsPage::SaveReport);
  buttons->addWidget(btnSaveReport);
  layout->addLayout(buttons);
  sdReport = Named(new QFileDialog(this, "Save Report"), "sdReport");
  sdReport->setAcceptMode(QFileDialog::AcceptSave);
  sdReport->setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const TReportType& type : kReportTypes) filters << type.filter;
  sdReport->setNameFilters(filters);
  sdReport->setDefaultSuffix(kReportTypes[0].suffix);
  connect(sdReport, &QFileDialog::filterSelected, sdReport, [this](const QString& filter) {
    for (const TReportType& type : kReportTypes)
      if (filter == type.filter) sdReport->setDefaultSuffix(type.suffix);
  });

  ShowNoResult();
}

void TStatisticsPage::ShowNoResult() {
  pnlStatistics->hide();
  lbNoStatistics->show();
  findings_->SetFindings({});
  result_.reset();
  btnSaveReport->setEnabled(false);
  languages_.clear();
  missingRows_.clear();
  languageLines_.clear();
  chosen_ = -1;
  lstMissingRows->clear();
}

void TStatisticsPage::ShowResult(const TConversionResult& result, bool checked) {
  TConversionRequest request;
  request.Check = checked;
  ShowResult(result, request);
}

void TStatisticsPage::ShowResult(const TConversionResult& result, const TConversionRequest& request) {
  const bool checked = request.Check;
  result_ = result;
  request_ = request;
  btnSaveReport->setEnabled(true);
  QString dictionary = QString::fromStdString(result.OutputFile);
  lbDictionary->setText(QFileInfo(dictionary).fileName());
  lbDictionary->setToolTip(PlainToolTip(dictionary));
  lbRowsWritten->setText(QString::number(result.RowsWritten));
  lbRowsUntranslated->setText(QString::number(result.RowsUntranslated));
  lbRowsDuplicate->setText(QString::number(result.RowsDuplicate));
  languages_ = result.Languages;
  missingRows_ = result.MissingRows;
  chosen_ = -1;
  lstMissingRows->clear();
  pnlMissingRows->hide();  // until a language is chosen
  ShowLanguages(result);
  ShowFindings(result);
  pnlFindings->setVisible(checked);
  lbNoStatistics->hide();
  pnlStatistics->show();
}

// One line per language, in the dictionary's column order: its name, a bar
// of the rows it translates, and the numbers. A click on any of the three
// lists the rows the language is missing; so does Enter or Space on its
// name, which Tab reaches (a dotted frame shows it has the focus).
void TStatisticsPage::ShowLanguages(const TConversionResult& result) {
  auto* languages = Named(new QWidget, "pnlLanguages");
  auto* grid = new QGridLayout(languages);
  grid->setContentsMargins(0, 4, 0, 4);
  grid->setColumnStretch(1, 1);
  languageLines_.clear();
  const int rows = result.RowsCounted();
  for (int i = 0; i < static_cast<int>(result.Languages.size()); ++i) {
    const TLanguageResult& language = result.Languages[static_cast<size_t>(i)];
    QString caption = LanguageCaption(language);
    auto* name = Named(PlainLabel(caption), "lbLanguage");
    name->setFocusPolicy(Qt::StrongFocus);
    name->setStyleSheet("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted palette(text); }");
    auto* bar = Named(new QProgressBar, "pbLanguage");
    bar->setFixedHeight(name->sizeHint().height());  // as high as a line of text
    bar->setRange(0, std::max(rows, 1));  // a range of 0 to 0 would show a busy bar
    bar->setValue(language.Translated);
    bar->setTextVisible(false);
    bar->setAccessibleName(caption);
    auto* count = Named(new QLabel(TranslatedText(language.Translated, rows)), "lbTranslated");
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString tip = PlainToolTip(TranslatedText(language.Translated, rows) + " rows translated into " + caption +
                                     ". Click, or press Enter on its name, to list the rows it is missing.");
    for (QWidget* part : {static_cast<QWidget*>(name), static_cast<QWidget*>(bar), static_cast<QWidget*>(count)}) {
      part->setToolTip(tip);
      part->setCursor(Qt::PointingHandCursor);
      part->setProperty(kLanguageIndex, i);
      part->installEventFilter(this);
    }
    grid->addWidget(name, i, 0);
    grid->addWidget(bar, i, 1);
    grid->addWidget(count, i, 2);
    languageLines_.push_back({name, bar, count});
  }
  grid->setRowStretch(static_cast<int>(result.Languages.size()), 1);
  sbLanguages->setWidget(languages);  // the last run's bars go
  languages->setAutoFillBackground(false);  // setWidget turned it on: the page's background shows
  sbLanguages->setMaximumHeight(languages->sizeHint().height());
}

bool TStatisticsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == splStatistics && event->type() == QEvent::Show) splitterShown_ = true;
  const bool chooses = [event] {
    if (event->type() == QEvent::MouseButtonPress) return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  }();
  if (chooses) {
    QVariant index = watched->property(kLanguageIndex);
    if (index.isValid()) {
      ChooseLanguage(index.toInt());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TStatisticsPage::ChooseLanguage(int index) {
  if (index < 0 || index >= static_cast<int>(languages_.size())) return;
  // The chosen language's name in bold.
  for (size_t i = 0; i < languageLines_.size(); ++i) {
    QFont font = languageLines_[i].front()->font();
    font.setBold(static_cast<int>(i) == index);
    languageLines_[i].front()->setFont(font);
  }
  chosen_ = index;
  const TLanguageResult& language = languages_[static_cast<size_t>(index)];
  const int count = static_cast<int>(language.Missing.size());
  lbMissingRows->setText(QString("Rows missing in %1: %2").arg(LanguageCaption(language)).arg(count));
  lstMissingRows->setUpdatesEnabled(false);
  lstMissingRows->clear();
  QStringList names;
  names.reserve(count);
  for (int row : language.Missing) names << Shortened(LineText(missingRows_[static_cast<size_t>(row)]), kMaxCellCharacters);
  lstMissingRows->addItems(names);  // plain text: markup in a row name stays text
  lstMissingRows->setUpdatesEnabled(true);
  pnlMissingRows->show();
}

// Until the splitter has been on the screen, its sizes are not the user's:
// the state remembered stays as it was.
QByteArray TStatisticsPage::SplitterState() const {
  return splitterShown_ ? splStatistics->saveState() : restoredSplitterState_;
}

void TStatisticsPage::RestoreSplitterState(const QByteArray& state) {
  restoredSplitterState_ = state;
  if (!state.isEmpty()) splStatistics->restoreState(state);
}

void TStatisticsPage::ShowFindings(const TConversionResult& result) {
  TFindingCounts counts = CountFindings(result);
  lbFindings->setText(QString("Checked %1: %2, %3")
                          .arg(Counted(result.CheckedTranslations, "translation", "translations"),
                               Counted(counts.Errors, "error", "errors"), Counted(counts.Warnings, "warning", "warnings")));
  findings_->SetFindings(result.Findings);
  // The message takes the width the other columns leave (it is shown whole
  // below the table); a long row name is not shown whole either, so that
  // the message has room. Their tool tips hold them.
  for (int column = 0; column < TFindingsModel::fcMessage; ++column) tvFindings->resizeColumnToContents(column);
  // Every line number whole, also those of lines not measured.
  int lastLine = 0;
  for (const TFinding& finding : result.Findings) lastLine = std::max(lastLine, finding.Line);
  const int lineWidth = fontMetrics().horizontalAdvance(QString::number(lastLine)) + 2 * fontMetrics().averageCharWidth();
  tvFindings->setColumnWidth(TFindingsModel::fcLine, std::max(tvFindings->columnWidth(TFindingsModel::fcLine), lineWidth));
  tvFindings->setColumnWidth(TFindingsModel::fcRow,
                             std::min(tvFindings->columnWidth(TFindingsModel::fcRow), 22 * fontMetrics().averageCharWidth()));
}

// The current finding in full: where it is, what it is, and its message.
void TStatisticsPage::ShowCurrentFinding() {
  const QModelIndex current = tvFindings->currentIndex();
  if (!current.isValid()) {
    memFinding->clear();
    return;
  }
  const int row = current.row();
  const TFinding& finding = findings_->Finding(row);
  QString place = Shortened(findings_->RowText(row), kMaxDetailCharacters) + " [" +
                  Shortened(findings_->LanguageText(row), kMaxDetailCharacters) + "]";
  if (finding.Line > 0) place += QString(", line %1").arg(finding.Line);
  if (finding.Column > 0) place += QString(", column %1").arg(finding.Column);
  const QString kind = QString(finding.Severity == TCheckSeverity::Error ? "Error" : "Warning") + " (" +
                       CheckName(finding.Kind) + ")";
  // Plain text: markup in a row name stays text; escaped, no text of the
  // project starts a line of its own.
  memFinding->setPlainText(kind + " in " + place + ":\n" + Shortened(findings_->MessageText(row), kMaxDetailCharacters));
}

QString TStatisticsPage::SelectedFindingsText() const {
  QModelIndexList selected = tvFindings->selectionModel()->selectedRows();
  std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QString text;
  for (const QModelIndex& index : selected) {
    QStringList cells;
    for (int column = 0; column < TFindingsModel::fcCount; ++column) {
      // Escaped already: no cell holds a tab or a line break.
      cells << findings_->index(index.row(), column).data(TFindingsModel::kFullTextRole).toString();
    }
    text += cells.join('\t') + '\n';
  }
  return text;
}

void TStatisticsPage::CopyFindings() {
  QString text = SelectedFindingsText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void TStatisticsPage::SaveReport() {
  if (!result_) return;
  const QString project = QFile::decodeName(request_.ProjectFile.c_str());
  const QFileInfo projectInfo(project);
  sdReport->setDirectory(reportFolder_.isEmpty() ? projectInfo.absolutePath() : reportFolder_);
  sdReport->selectFile(projectInfo.completeBaseName() + "." + sdReport->defaultSuffix());
  if (sdReport->exec() != QDialog::Accepted) return;
  const QString file = sdReport->selectedFiles().value(0);
  if (!file.isEmpty()) WriteReport(file);
}

// Refused like a report of lpj2qdxbuild when it would land on the project,
// the DRC file or the dictionary; written whole or not at all.
void TStatisticsPage::WriteReport(const QString& file) {
  const std::string path = QFile::encodeName(file).toStdString();
  TReportInput input;
  input.ProjectFile = request_.ProjectFile;
  input.Result = &*result_;
  if (request_.Check) input.ChecksRun = request_.Checks.Kinds();
  try {
    CheckRunFiles(request_, {path});
    WriteReports({path}, input);
  } catch (const std::exception& error) {
    ShowMessage(this, QString::fromUtf8(error.what()), QMessageBox::Critical);
    return;
  }
  reportFolder_ = QFileInfo(file).absolutePath();
}

}  // namespace lpj
