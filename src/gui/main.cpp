// lpj2qdx: the desktop program. Converts a Lexora localization project into a
// QDX dictionary under a progress dialog.
//   lpj2qdx [PROJECT]    PROJECT goes into the project file edit, in place
//                        of the one remembered from the last time
//   lpj2qdx --help | --version
// SIGINT, SIGTERM and SIGHUP close the window as the user would, then end
// the program by the signal.
#include <QApplication>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "gui/conversion_workers.h"
#include "gui/desktop_application.h"
#include "gui/information_request.h"
#include "gui/main_window.h"
#include "gui/quit_signals.h"

int main(int argc, char** argv) {
  // Answered before the QApplication, which would need a display.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> code = lpj::AnswerInformationRequest(args, std::cout, std::cerr)) return *code;

  lpj::TApplicationRuntime runtime;
  QApplication app(argc, argv);
  lpj::ConfigureDesktopApplication();
  lpj::TQuitSignals quitSignals;

  std::unique_ptr<lpj::TfrmDictionary> window = lpj::CreateMainWindow(QApplication::arguments());
  QObject::connect(window.get(), &lpj::TfrmDictionary::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  QObject::connect(&quitSignals, &lpj::TQuitSignals::received, window.get(), &QWidget::close);
  window->show();

  int code = app.exec();
  // A run that is still going was cancelled when the window closed; its
  // worker ends before the program does.
  lpj::TConversionWorkers::Instance().CancelAll();
  lpj::TConversionWorkers::Instance().JoinAll();
  quitSignals.EndByReceivedSignal();
  return code;
}
