// A guided tour through the real windows that saves a picture of each:
// started when the environment variable LPJ2QDX_SCREENSHOT_DIR names a
// folder (scripts/screenshots.sh runs the program so under Xvfb). It shows
// both pages of options, writes the project in the file edit under the
// progress dialog, shows the log and the about box, then ends the program.
#pragma once

#include <functional>

#include <QDir>
#include <QObject>
#include <QPointer>

class QWidget;

namespace lpj {

class TfrmDictionary;

class TScreenshotTour : public QObject {
  Q_OBJECT

 public:
  TScreenshotTour(TfrmDictionary& window, const QString& folder);
  void Start();

 private:
  void Save(QWidget* widget, const QString& name);
  void SaveScreen(const QString& name);
  // Calls `then` once `ready` holds, checking every 50 ms.
  void When(std::function<bool()> ready, std::function<void()> then);
  // Waits a moment for the window system to paint what was just shown.
  void Settle(std::function<void()> then);

  void ShowPages();
  void RunConversion();
  void ShowLog();
  void ShowAbout();

  TfrmDictionary& window_;
  QDir folder_;
};

}  // namespace lpj
