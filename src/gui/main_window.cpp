#include "gui/main_window.h"

#include <algorithm>
#include <tuple>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "engine/run_files.h"
#include "gui/about_box.h"
#include "gui/anchors.h"
#include "gui/conversion_workers.h"
#include "gui/file_drop.h"
#include "gui/help_file.h"
#include "gui/log_view.h"
#include "gui/message_box.h"
#include "gui/progress_dialog.h"
#include "gui/recent_projects.h"
#include "gui/statistics_page.h"
#include "gui/widget_helpers.h"
#include "gui/window_icons.h"
#include "log/events.h"
#include "report/finding_log.h"

namespace lpj {
namespace {

// The window's client area, below the menu bar.
constexpr int kClientWidth = 473, kClientHeight = 553;
constexpr int kFilesHeight = 122, kBottomHeight = 41;

// Places a control at its position; its width grows and its height is set
// where the font needs more room than the given size.
void Place(QWidget* widget, int left, int top, int width = 0, int height = 0) {
  QSize hint = widget->sizeHint();
  widget->setGeometry(left, top, std::max(width, hint.width()), std::max(height, hint.height()));
}

// The width a group box needs: its widest control or its title, with margins.
int NeededWidth(QGroupBox* box) {
  int right = box->fontMetrics().horizontalAdvance(box->title()) + 16;
  for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    right = std::max(right, child->geometry().right() + 1 + 8);
  return right;
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* button = Named(new QRadioButton(caption, parent), name);
  Place(button, left, top);
  return button;
}

QToolButton* SpeedButton(QWidget* parent, const char* name, int left, int top) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText("...");
  QFont font = button->font();
  font.setBold(true);
  button->setFont(font);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, Qt::blue);
  button->setPalette(palette);
  button->setGeometry(left, top, 23, 22);
  button->setFocusPolicy(Qt::NoFocus);  // a speed button: clicked, never focused
  return button;
}

QFileDialog* FileDialog(QWidget* parent, const char* name, const QStringList& filters) {
  auto* dialog = Named(new QFileDialog(parent, "Open"), name);
  dialog->setNameFilters(filters);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  return dialog;
}

}  // namespace

TfrmDictionary::TfrmDictionary() {
  setObjectName("frmDictionary");
  setWindowTitle("lpj2qdx");
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinMaxButtonsHint);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  CreateFileControls(client);
  CreatePages(client);

  pnlBottom = Named(new QWidget(client), "pnlBottom");
  pnlBottom->setGeometry(0, kClientHeight - kBottomHeight, kClientWidth, kBottomHeight);
  btnOK = Named(new QPushButton("Write QDX-file", pnlBottom), "btnOK");
  Place(btnOK, 187, 8, 92, 25);
  if (btnOK->width() > 92) btnOK->move((kClientWidth - btnOK->width()) / 2, 8);  // stays centred
  connect(btnOK, &QPushButton::clicked, this, &TfrmDictionary::btnOKClick);
  ArrangeFileRows();
  ArrangeOptionColumns();

  odLexoraProject = FileDialog(this, "odLexoraProject", {"Lexora 7 Project (*.lpj)", "All Files (*)"});
  odDRCFile = FileDialog(this, "odDRCFile", {"DRC File (*.drc)", "All Files (*)"});
  CreateMenus();

  // The layout above is the smallest the window takes; a larger window
  // gives the room to the edits, the pages and the Statistics page.
  client->setMinimumSize(client->size());
  client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  anchors_ = new TAnchors(client);
  anchors_->Add(grpFiles, TAnchors::akGrowRight);
  for (QWidget* edit : {edFileName, edDrcFileName}) anchors_->Add(edit, TAnchors::akGrowRight);
  for (QWidget* button : {sbtnSelectFileName, sbtnSelectDrcFileName}) anchors_->Add(button, TAnchors::akMoveRight);
  anchors_->Add(TntPageControl1, TAnchors::akGrowRight | TAnchors::akGrowBottom);
  anchors_->Add(pnlBottom, TAnchors::akGrowRight | TAnchors::akMoveBottom);
  anchors_->Add(btnOK, TAnchors::akCentre);
  resize(minimumSizeHint());
  aboutForm_ = std::make_unique<TLxAboutForm>();

  // Files dropped anywhere on the window; the controls that take drops of
  // their own (the edits, the log) hand file drags over.
  setAcceptDrops(true);
  for (QWidget* control : findChildren<QWidget*>())
    if (control->acceptDrops() && control->window() == this) control->installEventFilter(this);
  btnOK->installEventFilter(this);

  RestoreSettings(ReadDesktopSettings());
  rgTargetTypeClick();  // the enabling that belongs to the target type
}

TfrmDictionary::~TfrmDictionary() {
  // Runs that are still going use nothing of the window, but they must end
  // before the program does.
  TConversionWorkers::Instance().CancelAll();
  TConversionWorkers::Instance().JoinAll();
}

void TfrmDictionary::CreateFileControls(QWidget* client) {
  grpFiles = Named(new QGroupBox("File Information ", client), "grpFiles");
  // Inset a little, so that the group's title does not touch the window's edge.
  grpFiles->setGeometry(4, 0, kClientWidth - 8, kFilesHeight);

  edFileName = Named(new QLineEdit(grpFiles), "edFileName");
  Place(edFileName, 8, 36, 416, 21);
  lbFileName = Named(new QLabel("&LPJ-file name", grpFiles), "lbFileName");
  lbFileName->setBuddy(edFileName);
  sbtnSelectFileName = SpeedButton(grpFiles, "sbtnSelectFileName", 435, 36);
  connect(sbtnSelectFileName, &QToolButton::clicked, this, &TfrmDictionary::sbtnSelectFileNameClick);

  edDrcFileName = Named(new QLineEdit(grpFiles), "edDrcFileName");
  Place(edDrcFileName, 8, 80, 416, 21);
  lbDrcFileName = Named(new QLabel("DRC-file name", grpFiles), "lbDrcFileName");
  sbtnSelectDrcFileName = SpeedButton(grpFiles, "sbtnSelectDrcFileName", 435, 80);
  connect(sbtnSelectDrcFileName, &QToolButton::clicked, this, &TfrmDictionary::sbtnSelectDrcFileNameClick);

  // Speed buttons as high as the edits beside them.
  sbtnSelectFileName->resize(23, std::max(22, edFileName->height()));
  sbtnSelectDrcFileName->resize(23, std::max(22, edDrcFileName->height()));
}

// Each label sits just above its edit. Where the font is too tall for the
// places the edits have, a label stays below the group's title or the edit
// above it, and its edit and everything under it move down.
void TfrmDictionary::ArrangeFileRows() {
  int below = grpFiles->contentsRect().top();  // the first free line
  int shift = 0;
  for (auto [label, edit, button] : {std::tuple{lbFileName, edFileName, sbtnSelectFileName},
                                     std::tuple{lbDrcFileName, edDrcFileName, sbtnSelectDrcFileName}}) {
    QSize hint = label->sizeHint();
    int editTop = edit->y() + shift;
    int labelTop = std::max(editTop - hint.height() - 1, below);
    shift += std::max(0, labelTop + hint.height() + 1 - editTop);
    editTop = std::max(editTop, labelTop + hint.height() + 1);
    label->setGeometry(10, labelTop, hint.width(), hint.height());
    edit->move(edit->x(), editTop);
    button->move(button->x(), editTop);
    below = edit->geometry().bottom() + 4;
  }
  Heighten(edDrcFileName->geometry().bottom() + 1 + 14 - grpFiles->height());
}

// Makes the file group `extra` pixels higher (nothing for 0 or less); the
// parts below it move down and the window grows.
void TfrmDictionary::Heighten(int extra) {
  if (extra <= 0) return;
  QWidget* client = centralWidget();
  client->setFixedSize(client->width(), client->height() + extra);
  grpFiles->resize(grpFiles->width(), grpFiles->height() + extra);
  for (QWidget* part : {static_cast<QWidget*>(TntPageControl1), pnlBottom}) part->move(part->x(), part->y() + extra);
}

void TfrmDictionary::CreatePages(QWidget* client) {
  TntPageControl1 = Named(new QTabWidget(client), "TntPageControl1");
  TntPageControl1->setGeometry(0, kFilesHeight, kClientWidth, kClientHeight - kFilesHeight - kBottomHeight);

  // Project options: the target type.
  shtOptions = Named(new QWidget, "shtOptions");
  rgTargetType = Named(new QGroupBox("Target type", shtOptions), "rgTargetType");
  rgTargetType->setGeometry(8, 8, 185, 65);
  rbVCLTarget = Radio(rgTargetType, "rbVCLTarget", "VCL target", 16, 18);
  rbJavaTarget = Radio(rgTargetType, "rbJavaTarget", "Java target", 16, 18 + rbVCLTarget->height());
  rbVCLTarget->setChecked(true);
  targetTypeGroup_ = new QButtonGroup(rgTargetType);
  targetTypeGroup_->addButton(rbVCLTarget, 0);
  targetTypeGroup_->addButton(rbJavaTarget, 1);
  connect(targetTypeGroup_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) rgTargetTypeClick();
  });
  rgTargetType->resize(std::max(rgTargetType->width(), NeededWidth(rgTargetType)),
                       std::max(rgTargetType->height(), rbJavaTarget->geometry().bottom() + 1 + 6));
  cbxCheckTranslations = Named(new QCheckBox("Check translations", shtOptions), "cbxCheckTranslations");
  Place(cbxCheckTranslations, 8, rgTargetType->geometry().bottom() + 1 + 8);
  TntPageControl1->addTab(shtOptions, "Project (lpj) Options");

  // Dictionary options.
  shtQDXOptions = Named(new QWidget, "shtQDXOptions");
  gbCharacterSet = Named(new QGroupBox("Character set", shtQDXOptions), "gbCharacterSet");
  gbCharacterSet->setGeometry(8, 8, 185, 95);
  rbCodePage = Radio(gbCharacterSet, "rbCodePage", "Code page", 16, 20);
  rbUTF8 = Radio(gbCharacterSet, "rbUTF8", "UTF-8", 16, 44);
  rbUnicode = Radio(gbCharacterSet, "rbUnicode", "Unicode", 16, 68);
  rbCodePage->setChecked(true);
  rbUTF8->setEnabled(false);  // offered by the format, not by this program

  gbQDXFileVersion = Named(new QGroupBox("QDX-file version", shtQDXOptions), "gbQDXFileVersion");
  gbQDXFileVersion->setGeometry(200, 8, 217, 95);
  cbQDXFileVersion = Named(new QComboBox(gbQDXFileVersion), "cbQDXFileVersion");
  cbQDXFileVersion->setEditable(true);
  cbQDXFileVersion->addItem("3");
  cbQDXFileVersion->setCurrentIndex(0);
  Place(cbQDXFileVersion, 16, 36, 185, 21);

  // Shown as the format has them; this program only writes little-endian.
  gbByteOrder = Named(new QGroupBox("Byte order", shtQDXOptions), "gbByteOrder");
  gbByteOrder->setGeometry(8, 114, 185, 90);
  rbBigEndian = Radio(gbByteOrder, "rbBigEndian", "Big-endian", 16, 24);
  rbLittleEndian = Radio(gbByteOrder, "rbLittleEndian", "Little-endian", 16, 52);
  rbLittleEndian->setChecked(true);
  for (QWidget* control : std::initializer_list<QWidget*>{gbByteOrder, rbBigEndian, rbLittleEndian})
    control->setToolTip("Dictionaries are always written little-endian.");
  rbBigEndian->setEnabled(false);
  rbLittleEndian->setEnabled(false);

  gbTraslationTableFormat =
      Named(new QGroupBox("Translation table format", shtQDXOptions), "gbTraslationTableFormat");
  gbTraslationTableFormat->setGeometry(200, 114, 217, 90);
  rbFlatStrings = Radio(gbTraslationTableFormat, "rbFlatStrings", "Flat strings", 16, 18);
  rbContextSensitiveStrings =
      Radio(gbTraslationTableFormat, "rbContextSensitiveStrings", "Context sensitive strings", 16, 40);
  cbxPreprocess = Named(new QCheckBox("Pre-process multiline string properties", gbTraslationTableFormat),
                        "cbxPreprocess");
  Place(cbxPreprocess, 16, 62);
  rbFlatStrings->setChecked(true);

  TntPageControl1->addTab(shtQDXOptions, "QDX Options");

  // The log, anchored to all four sides of its page.
  shtLog = Named(new QWidget, "shtLog");
  memLog = Named(new QPlainTextEdit(shtLog), "memLog");
  auto* logLayout = new QVBoxLayout(shtLog);
  logLayout->setContentsMargins(8, 8, 8, 12);
  logLayout->addWidget(memLog);
  TntPageControl1->addTab(shtLog, "Log");

  shtStatistics = new TStatisticsPage;
  TntPageControl1->addTab(shtStatistics, "Statistics");

  TntPageControl1->setCurrentIndex(0);
}

// The two columns of group boxes on the QDX Options page. Where a font
// needs more room than the boxes have, the right-hand column grows and moves
// left into the room the left-hand one can spare; only when both are full
// does the window grow wider.
void TfrmDictionary::ArrangeOptionColumns() {
  constexpr int kPageWidth = kClientWidth - 8, kMargin = 8, kGap = 7;
  int leftNeed = std::max(NeededWidth(gbCharacterSet), NeededWidth(gbByteOrder));
  int rightNeed = std::max(NeededWidth(gbQDXFileVersion), NeededWidth(gbTraslationTableFormat));
  int right = std::max(gbQDXFileVersion->width(), rightNeed);
  int left = std::max(gbCharacterSet->width(), leftNeed);
  if (2 * kMargin + left + kGap + right > kPageWidth) left = std::max(leftNeed, kPageWidth - 2 * kMargin - kGap - right);
  for (QGroupBox* box : {gbCharacterSet, gbByteOrder}) box->resize(left, box->height());
  for (QGroupBox* box : {gbQDXFileVersion, gbTraslationTableFormat})
    box->setGeometry(kMargin + left + kGap, box->y(), right, box->height());
  Widen(2 * kMargin + left + kGap + right - kPageWidth);
}

// Makes the client area `extra` pixels wider (nothing for 0 or less): the
// full-width parts grow, the edits with them, and the speed buttons move.
void TfrmDictionary::Widen(int extra) {
  if (extra <= 0) return;
  QWidget* client = centralWidget();
  client->setFixedSize(client->width() + extra, client->height());
  for (QWidget* part : {static_cast<QWidget*>(grpFiles), static_cast<QWidget*>(TntPageControl1), pnlBottom})
    part->resize(part->width() + extra, part->height());
  for (QLineEdit* edit : {edFileName, edDrcFileName}) edit->resize(edit->width() + extra, edit->height());
  for (QToolButton* button : {sbtnSelectFileName, sbtnSelectDrcFileName}) button->move(button->x() + extra, button->y());
  btnOK->move((client->width() - btnOK->width()) / 2, btnOK->y());
}

void TfrmDictionary::CreateMenus() {
  miFile = Named(menuBar()->addMenu("&File"), "miFile");
  miOpenProject = Named(miFile->addAction("&Open Project..."), "miOpenProject");
  miOpenProject->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  miRecentProjects = new TRecentProjectsMenu(miFile);
  miFile->addMenu(miRecentProjects);
  miFile->addSeparator();
  miWriteQDXFile = Named(miFile->addAction("&Write QDX-file"), "miWriteQDXFile");
  miWriteQDXFile->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  miFile->addSeparator();
  miDefaultSettings = Named(miFile->addAction("Default settings"), "miDefaultSettings");
  Named(miFile->addSeparator(), "miSeparator");
  miExit = Named(miFile->addAction("E&xit"), "miExit");
  miExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  miHelp = Named(menuBar()->addMenu("&Help"), "miHelp");
  mi_lpj2qdxHelp = Named(miHelp->addAction("lpj2qdx Help"), "mi_lpj2qdxHelp");
  mi_lpj2qdxHelp->setShortcut(QKeySequence(Qt::Key_F1));
  Named(miHelp->addSeparator(), "miLine");
  miAbout = Named(miHelp->addAction("About..."), "miAbout");

  connect(miOpenProject, &QAction::triggered, this, &TfrmDictionary::sbtnSelectFileNameClick);
  connect(miRecentProjects, &TRecentProjectsMenu::chosen, this, &TfrmDictionary::ChooseProject);
  // Projects may have come or gone since the menu was last open.
  connect(miFile, &QMenu::aboutToShow, miRecentProjects, &TRecentProjectsMenu::Rebuild);
  connect(miWriteQDXFile, &QAction::triggered, btnOK, &QPushButton::click);
  connect(miDefaultSettings, &QAction::triggered, this, &TfrmDictionary::miDefaultSettingsClick);
  connect(miExit, &QAction::triggered, this, &TfrmDictionary::miExitClick);
  connect(mi_lpj2qdxHelp, &QAction::triggered, this, &TfrmDictionary::mi_lpj2qdxHelpClick);
  connect(miAbout, &QAction::triggered, this, &TfrmDictionary::miAboutClick);
}

int TfrmDictionary::TargetTypeIndex() const { return targetTypeGroup_->checkedId(); }

void TfrmDictionary::SetProjectFileName(const QString& fileName) { edFileName->setText(fileName); }

void TfrmDictionary::ChooseProject(const QString& fileName) {
  edFileName->setText(fileName);
  miRecentProjects->Add(fileName);
}

TDesktopSettings TfrmDictionary::CurrentSettings() const {
  TDesktopSettings settings;
  settings.ProjectFile = edFileName->text();
  settings.DrcFile = edDrcFileName->text();
  settings.JavaTarget = TargetTypeIndex() == 1;
  settings.CheckTranslations = cbxCheckTranslations->isChecked();
  settings.CharacterSet = rbCodePage->isChecked() ? csCodePage : rbUTF8->isChecked() ? csUtf8 : csUnicode;
  settings.BigEndian = rbBigEndian->isChecked();
  settings.FileVersion = cbQDXFileVersion->currentText();
  settings.ContextSensitive = !rbFlatStrings->isChecked();
  settings.Preprocess = cbxPreprocess->isChecked();
  settings.RecentProjects = ExistingRecentProjects(miRecentProjects->Projects());  // the gone ones pruned
  settings.WindowSize = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
  settings.StatisticsSplitter = shtStatistics->SplitterState();
  return settings;
}

// Files are shown as remembered, also those that no longer exist: the run
// says so. UTF-8 is not offered here: its setting gives the default.
void TfrmDictionary::RestoreSettings(const TDesktopSettings& settings) {
  edFileName->setText(settings.ProjectFile);
  edDrcFileName->setText(settings.DrcFile);
  (settings.JavaTarget ? rbJavaTarget : rbVCLTarget)->setChecked(true);
  cbxCheckTranslations->setChecked(settings.CheckTranslations);
  (settings.CharacterSet == csUnicode ? rbUnicode : rbCodePage)->setChecked(true);
  rbLittleEndian->setChecked(true);  // whatever an older start remembered
  cbQDXFileVersion->setEditText(settings.FileVersion);
  (settings.ContextSensitive ? rbContextSensitiveStrings : rbFlatStrings)->setChecked(true);
  cbxPreprocess->setChecked(settings.Preprocess);
  miRecentProjects->SetProjects(settings.RecentProjects);
  if (settings.WindowSize.isValid()) resize(settings.WindowSize.expandedTo(minimumSizeHint()));
  shtStatistics->RestoreSplitterState(settings.StatisticsSplitter);
}

void TfrmDictionary::SaveSettings() {
  try {
    WriteDesktopSettings(CurrentSettings());
  } catch (const std::exception& error) {
    ShowMessage(this, QString::fromUtf8(error.what()), QMessageBox::Warning);
  }
}

// The table format, pre-processing and the DRC file only apply to VCL targets.
void TfrmDictionary::rgTargetTypeClick() {
  bool vcl = TargetTypeIndex() == 0;
  for (QWidget* control : std::initializer_list<QWidget*>{rbFlatStrings, rbContextSensitiveStrings, cbxPreprocess,
                                                          edDrcFileName, sbtnSelectDrcFileName})
    control->setEnabled(vcl);
}

namespace {

// Runs the file dialog: the full name of the existing file the user
// confirmed, or nothing.
QString ChooseFile(QFileDialog* dialog) {
  if (dialog->exec() != QDialog::Accepted) return {};
  QString name = dialog->selectedFiles().value(0);
  return IsExistingFile(name) ? QFileInfo(name).absoluteFilePath() : QString();
}

}  // namespace

void TfrmDictionary::sbtnSelectFileNameClick() {
  if (QString name = ChooseFile(odLexoraProject); !name.isEmpty()) ChooseProject(name);
}

void TfrmDictionary::sbtnSelectDrcFileNameClick() {
  if (QString name = ChooseFile(odDRCFile); !name.isEmpty()) edDrcFileName->setText(name);
}

void TfrmDictionary::btnOKClick() {
  QString projectFile = edFileName->text();
  QString drcFile = edDrcFileName->text();
  if (!IsExistingFile(projectFile)) {
    ShowMessage(this, QString("File %1 not found!!!").arg(projectFile));
    return;
  }
  // Byte order and file version are shown but not read: every dictionary is
  // written little-endian in version 3.
  TConversionRequest request;
  request.ProjectFile = QFile::encodeName(projectFile).toStdString();
  request.DrcFile = QFile::encodeName(drcFile).toStdString();
  request.CharacterSet = rbCodePage->isChecked() ? csCodePage : rbUTF8->isChecked() ? csUtf8 : csUnicode;
  request.ContextSensitive = !rbFlatStrings->isChecked();
  request.Preprocess = cbxPreprocess->isChecked();
  request.Check = cbxCheckTranslations->isChecked();
  if (TargetTypeIndex() == 1) {  // Java
    request.ContextSensitive = false;
    request.DrcFile.clear();
    request.Preprocess = false;
  }
  // A DRC file named like the dictionary would be replaced by it: refused
  // before the run, as every clash of an output with an input.
  try {
    CheckRunFiles(request);
  } catch (const std::exception& error) {
    ShowMessage(this, QString::fromUtf8(error.what()), QMessageBox::Critical);
    return;
  }
  miRecentProjects->Add(projectFile);
  btnOK->setEnabled(false);

  auto* dialog = new TfrmProgressDialog(std::make_shared<TProgressState>());
  QPointer<TfrmDictionary> window(this);
  dialog->SetOnDone([window, check = request.Check](const TConversionResult* result) {
    if (!window) return;
    if (check && result && result->Posted) LogFindings(*result);
    window->lastResult_ = result ? std::optional<TConversionResult>(*result) : std::nullopt;
    window->lastRunChecked_ = check;
    window->RefreshLog();
    window->RefreshStatistics();
  });
  dialog->StartConversion(request);
}

void TfrmDictionary::RefreshLog() { AppendNewEvents(*memLog, logShown_); }

void TfrmDictionary::RefreshStatistics() {
  if (lastResult_ && lastResult_->Posted)
    shtStatistics->ShowResult(*lastResult_, lastRunChecked_);
  else
    shtStatistics->ShowNoResult();
}

void TfrmDictionary::miDefaultSettingsClick() {
  rbCodePage->setChecked(true);
  rbLittleEndian->setChecked(true);
  rbFlatStrings->setChecked(true);
  cbQDXFileVersion->setCurrentIndex(0);
  cbQDXFileVersion->setEditText(cbQDXFileVersion->itemText(0));
}

void TfrmDictionary::mi_lpj2qdxHelpClick() { ShowHelpFile(this, HelpFileName()); }

void TfrmDictionary::miAboutClick() {
  aboutForm_->move(frameGeometry().center() - aboutForm_->rect().center());
  aboutForm_->exec();
}

void TfrmDictionary::miExitClick() { close(); }

void TfrmDictionary::showEvent(QShowEvent* event) {
  if (!centred_) {
    centred_ = true;
    move(screen()->availableGeometry().center() - rect().center());
  }
  QMainWindow::showEvent(event);
}

// Closing the window ends the program: runs that are still going are
// cancelled here, their dialogs go with the window, and the program waits for
// their workers before it ends.
void TfrmDictionary::closeEvent(QCloseEvent* event) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<TfrmProgressDialog*>(widget); dialog && dialog->isVisible()) {
      dialog->close();
      dialog->hide();
    }
  TConversionWorkers::Instance().CancelAll();
  SaveSettings();
  event->accept();
  emit closed();
}

// A drag is taken when it brings only a project, a DRC file or one of each;
// a DRC file only while its edit is enabled (a VCL target).
bool TfrmDictionary::TakeDroppedFiles(const QMimeData* data, bool drop) {
  std::optional<TDroppedFiles> files = DroppedFiles(data);
  if (!files || (!files->Drc.isEmpty() && !edDrcFileName->isEnabled())) return false;
  if (drop) {
    if (!files->Project.isEmpty()) ChooseProject(files->Project);
    if (!files->Drc.isEmpty()) edDrcFileName->setText(files->Drc);
  }
  return true;
}

void TfrmDictionary::dragEnterEvent(QDragEnterEvent* event) {
  if (TakeDroppedFiles(event->mimeData(), false))
    event->acceptProposedAction();
  else
    event->ignore();  // the no-drop cursor
}

void TfrmDictionary::dragMoveEvent(QDragMoveEvent* event) {
  if (TakeDroppedFiles(event->mimeData(), false))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TfrmDictionary::dropEvent(QDropEvent* event) {
  if (TakeDroppedFiles(event->mimeData(), true))
    event->acceptProposedAction();
  else
    event->ignore();
}

bool TfrmDictionary::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::EnabledChange:
      if (watched == btnOK) miWriteQDXFile->setEnabled(btnOK->isEnabled());
      break;
    // Drags of files are the window's; text goes into the control as before.
    case QEvent::DragEnter:
    case QEvent::DragMove:
      if (auto* drag = static_cast<QDragMoveEvent*>(event); drag->mimeData()->hasUrls()) {
        dragMoveEvent(drag);
        return true;
      }
      break;
    case QEvent::Drop:
      if (auto* drop = static_cast<QDropEvent*>(event); drop->mimeData()->hasUrls()) {
        dropEvent(drop);
        return true;
      }
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace lpj
