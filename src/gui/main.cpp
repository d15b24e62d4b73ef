// lpj2qdx: the desktop program. Converts a Lexora localization project into a
// QDX dictionary under a progress dialog.
//   lpj2qdx [PROJECT]    PROJECT goes into the project file edit
#include <QApplication>
#include <QFile>

#include "app/runtime.h"
#include "gui/conversion_workers.h"
#include "gui/main_window.h"
#include "gui/screenshots.h"

int main(int argc, char** argv) {
  lpj::TApplicationRuntime runtime;
  QApplication app(argc, argv);
  QApplication::setApplicationName("lpj2qdx");
  QApplication::setQuitOnLastWindowClosed(false);  // the main window decides

  lpj::TfrmDictionary window;
  QObject::connect(&window, &lpj::TfrmDictionary::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  if (argc > 1) window.SetProjectFileName(QFile::decodeName(argv[1]));
  window.show();

  std::unique_ptr<lpj::TScreenshotTour> tour;
  if (QString folder = qEnvironmentVariable("LPJ2QDX_SCREENSHOT_DIR"); !folder.isEmpty()) {
    tour = std::make_unique<lpj::TScreenshotTour>(window, folder);
    tour->Start();
  }

  int code = app.exec();
  // A run that is still going was cancelled when the window closed; its
  // worker ends before the program does.
  lpj::TConversionWorkers::Instance().CancelAll();
  lpj::TConversionWorkers::Instance().JoinAll();
  return code;
}
