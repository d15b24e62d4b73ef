// SIGINT, SIGTERM and SIGHUP in the desktop program: the window closes as if
// the user had closed it (a run is cancelled, its temporary file removed,
// the settings saved), then the program ends by the signal. A second signal
// while that goes on ends the program at once, as the console program does.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace lpj {

class TQuitSignals : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers (a signal the caller ignores stays ignored).
  // One object per process.
  explicit TQuitSignals(QObject* parent = nullptr);
  ~TQuitSignals() override;
  TQuitSignals(const TQuitSignals&) = delete;
  TQuitSignals& operator=(const TQuitSignals&) = delete;

  // The signal received, or 0.
  int Received() const { return received_; }
  // Ends the process by the signal received, if there was one.
  void EndByReceivedSignal() const;

 signals:
  // Emitted on the user-interface thread for the first signal received.
  void received(int number);

 private:
  void Read();

  QSocketNotifier* notifier_ = nullptr;
  int received_ = 0;
};

}  // namespace lpj
