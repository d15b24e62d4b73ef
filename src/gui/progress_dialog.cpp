#include "gui/progress_dialog.h"

#include <exception>
#include <stdexcept>

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "engine/convert.h"
#include "gui/conversion_workers.h"
#include "gui/message_box.h"
#include "gui/plain_text.h"
#include "gui/window_icons.h"
#include "log/events.h"
#include "text/utf.h"

namespace lpj {
namespace {

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

void EnableMainWindowButton() {
  QWidget* mainWindow = ApplicationMainWindow();
  if (!mainWindow) return;
  // Only the window's own button: a dialog parented to it may have one too.
  for (QPushButton* button : mainWindow->findChildren<QPushButton*>("btnOK"))
    if (button->window() == mainWindow) button->setEnabled(true);
}

TfrmProgressDialog::TfrmProgressDialog(std::shared_ptr<TProgressState> state)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      state_(std::move(state)) {
  if (!state_) throw std::invalid_argument("The progress dialog was given no progress state.");
  setObjectName("frmProgressDialog");
  setWindowTitle("Writing the qdx-file...");
  setWindowIcon(ProgressIcon());
  setFixedSize(367, 103);
  setCursor(Qt::WaitCursor);

  pbWritingQDX = new QProgressBar(this);
  pbWritingQDX->setObjectName("pbWritingQDX");
  pbWritingQDX->setGeometry(10, 20, 310, 30);
  pbWritingQDX->setRange(0, 100);
  pbWritingQDX->setValue(0);
  pbWritingQDX->setTextVisible(false);

  // The percentage needs room for "100 %" (the bar gives way to it), the
  // task two lines for the longest task description.
  lbPercent = PlainLabel({}, this);
  lbPercent->setObjectName("lbPercent");
  const QFontMetrics metrics = fontMetrics();
  int percentWidth = std::max(31, metrics.horizontalAdvance("100 %") + 2);
  int percentLeft = std::min(330, width() - 4 - percentWidth);
  lbPercent->setGeometry(percentLeft, 35 - metrics.height() / 2, percentWidth, std::max(13, metrics.height()));
  pbWritingQDX->resize(std::min(310, percentLeft - 20), 30);

  lbTaskDescription = PlainLabel({}, this);
  lbTaskDescription->setObjectName("lbTaskDescription");
  lbTaskDescription->setWordWrap(true);
  lbTaskDescription->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  int taskHeight = std::min(std::max(13, 2 * metrics.lineSpacing()), 2 * (height() - 77) - 2);
  lbTaskDescription->setGeometry(10, 77 - taskHeight / 2, 225, taskHeight);

  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setGeometry(245, 65, 75, 25);
  btnCancel->setCursor(Qt::WaitCursor);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmProgressDialog::btnCancelClick);
  setFocusProxy(btnCancel);

  tmCounter = new QTimer(this);
  tmCounter->setObjectName("tmCounter");
  tmCounter->setInterval(100);
  connect(tmCounter, &QTimer::timeout, this, &TfrmProgressDialog::tmCounterTimer);
  tmCounter->start();
}

void TfrmProgressDialog::StartConversion(const TConversionRequest& request) {
  show();
  btnCancel->setFocus();
  state_->BeginWork();
  TConversionWorkers::Instance().Start(state_, [request, state = state_] {
    std::optional<std::string> failure;
    std::optional<TConversionResult> result;
    try {
      result = Convert(request, state.get());
    } catch (const std::exception& error) {
      failure = error.what();
    } catch (...) {
      failure = "The conversion stopped with an unknown error.";
    }
    state->EndWork(std::move(failure), std::move(result));
  });
}

void TfrmProgressDialog::showEvent(QShowEvent* event) {
  // Centred on the main window, or else on the screen.
  QWidget* mainWindow = ApplicationMainWindow();
  QRect area = mainWindow && mainWindow->isVisible() ? mainWindow->frameGeometry()
                                                     : screen()->availableGeometry();
  move(area.center() - rect().center());
  QWidget::showEvent(event);
}

// Cancel asks the run to stop; the dialog stays, showing "Canceling...",
// until the worker has ended, so that no other run can start meanwhile.
void TfrmProgressDialog::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
    return;
  }
  state_->RequestCancel(true);
  state_->SetTaskDescription(u"Canceling...");
  lbTaskDescription->setText("Canceling...");
  btnCancel->setEnabled(false);
  event->ignore();  // the tick that sees the run over ends the dialog
}

void TfrmProgressDialog::btnCancelClick() { close(); }

void TfrmProgressDialog::ShowState(const TProgressState::TSnapshot& state) {
  pbWritingQDX->setValue(state.Position);
  lbPercent->setText(ToQString(state.PercentText));
  lbTaskDescription->setText(ToQString(state.TaskDescription));
}

// Only a run that is over ends the dialog. One whose dictionary was posted
// before a cancel took effect, or that failed, ends as finished; otherwise a
// cancel ends it as cancelled.
void TfrmProgressDialog::tmCounterTimer() {
  TProgressState::TSnapshot state = state_->Snapshot();
  ShowState(state);
  if (!state.RunOver) return;
  const bool posted = state.Result && state.Result->Posted;
  if (state.Cancelled && !posted && !state.Failure)
    EndCancelled();
  else
    EndFinished(state);
}

void TfrmProgressDialog::CloseForGood() {
  tmCounter->stop();
  ended_ = true;
  hide();
  deleteLater();
}

void TfrmProgressDialog::EndCancelled() {
  TOnDone onDone = std::move(onDone_);
  CloseForGood();
  EnableMainWindowButton();
  EventLog().AddEvent(TLxEventKind::Warning, u"Cancel pressed.");
  if (onDone) onDone(nullptr);
}

void TfrmProgressDialog::EndFinished(const TProgressState::TSnapshot& state) {
  TOnDone onDone = std::move(onDone_);
  CloseForGood();
  const std::optional<std::string>& failure = state.Failure;
  const int tag = state.Tag;
  if (failure) {
    // An error that stopped the run: shown and logged; the rows count of a
    // failed run means nothing.
    ShowMessage(ApplicationMainWindow(), QString::fromStdString(*failure), QMessageBox::Critical);
    EventLog().AddEvent(TLxEventKind::Error, Utf8ToWide(*failure));
  } else if (tag > 0) {
    ShowMessage(ApplicationMainWindow(),
                QString("%1 rows were without component names. Please select \"Scan QDX-compatibility "
                        "information\" in VCL scanner options.")
                    .arg(tag));
  }
  EnableMainWindowButton();
  if (onDone) onDone(state.Result ? &*state.Result : nullptr);
}

}  // namespace lpj
