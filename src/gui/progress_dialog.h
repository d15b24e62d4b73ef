// TfrmProgressDialog: the small window shown while one conversion runs. It
// starts the run on a worker thread, shows what the engine reports to the
// run's progress state, lets the user cancel, and when the run is over or
// cancelled gives the main window back its "Write QDX-file" button and calls
// OnDone. One dialog per run; it deletes itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "engine/convert.h"
#include "gui/progress_state.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace lpj {

class TfrmProgressDialog : public QWidget {
  Q_OBJECT

 public:
  // `state` is the run's progress state, shared with the worker.
  explicit TfrmProgressDialog(std::shared_ptr<TProgressState> state);

  // Called once the run is over or cancelled, with the run's result when
  // the conversion returned one (null when it was cancelled or failed).
  using TOnDone = std::function<void(const TConversionResult*)>;
  void SetOnDone(TOnDone onDone) { onDone_ = std::move(onDone); }
  // Shows the dialog and runs the conversion on a new worker thread with
  // this dialog's state as the progress object.
  void StartConversion(const TConversionRequest& request);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void btnCancelClick();
  void tmCounterTimer();
  void ShowState(const TProgressState::TSnapshot& state);
  void EndCancelled();
  void EndFinished(const TProgressState::TSnapshot& state);
  // Stops the timer and hides the dialog for good; it is deleted once the
  // tick that called this has returned.
  void CloseForGood();

  std::shared_ptr<TProgressState> state_;
  TOnDone onDone_;
  bool ended_ = false;

  QProgressBar* pbWritingQDX;
  QLabel* lbPercent;
  QLabel* lbTaskDescription;
  QPushButton* btnCancel;
  QTimer* tmCounter;
};

// Enables the main window's "Write QDX-file" button (objectName "btnOK").
void EnableMainWindowButton();

}  // namespace lpj
