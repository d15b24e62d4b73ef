// A guided tour through the desktop program's real windows that saves a
// picture of each: both pages of options, a conversion of the project in the
// file edit under the progress dialog, the log, the statistics, the File
// menu and the about box, and the icons of the main window and the progress
// dialog; then it closes the main window. It finds every control by its objectName and works
// them as a user would, from a timer, so the windows behave as in lpj2qdx.
#pragma once

#include <functional>

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace lpj {

class TScreenshotTour : public QObject {
 public:
  // Creates `folder` when it is missing; throws when it cannot.
  TScreenshotTour(QWidget& window, const QString& folder);
  void Start();
  // The pictures that could not be saved.
  int Failures() const { return failures_; }

 protected:
  // Takes the progress dialog as it hides: its widgets then show the run's
  // last state.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Save(QWidget* widget, const QString& name);
  // The whole X screen: every window as the window system shows it.
  void SaveScreen(const QString& name);
  // A window's icon at 64 pixels: the window system here draws no title
  // bars to show it in.
  void SaveIcon(QWidget* window, const QString& name);
  // Calls `then` once `ready` holds, checking every 50 ms.
  void When(std::function<bool()> ready, std::function<void()> then);
  // Waits a moment for the window system to paint what was just shown.
  void Settle(std::function<void()> then);

  void ShowPages();
  void RunConversion();
  void WatchProgressDialog(QWidget* dialog);
  void AfterConversion();
  void ShowLog();
  void ShowStatistics();
  void ChooseLanguageByKeyboard();
  void ShowFileMenu();
  void ShowAbout();

  QWidget& window_;
  QDir folder_;
  QPointer<QWidget> progressDialog_;
  bool screenDuringRunSaved_ = false;
  int failures_ = 0;
};

}  // namespace lpj
