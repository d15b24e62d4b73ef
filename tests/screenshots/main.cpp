// lpj2qdx_screenshots: the desktop program's windows, saved as pictures.
//   lpj2qdx_screenshots OUTDIR [PROJECT]
// Opens the main window as lpj2qdx does, with PROJECT in the file edit, and
// runs the screenshot tour, which saves PNG files in OUTDIR and then closes
// the window. scripts/screenshots.sh runs it under a virtual X server. Built
// beside the tests and never installed.
#include <exception>

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include "app/runtime.h"
#include "gui/conversion_workers.h"
#include "gui/desktop_application.h"
#include "gui/main_window.h"
#include "tour.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    QTextStream(stderr) << "Usage: lpj2qdx_screenshots OUTDIR [PROJECT]\n";
    return 1;
  }
  try {
    lpj::TApplicationRuntime runtime;
    QApplication app(argc, argv);
    lpj::ConfigureDesktopApplication();

    lpj::TfrmDictionary window;
    QObject::connect(&window, &lpj::TfrmDictionary::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (argc > 2) window.SetProjectFileName(QFile::decodeName(argv[2]));
    lpj::TScreenshotTour tour(window, QFile::decodeName(argv[1]));
    window.show();
    tour.Start();

    int code = app.exec();
    lpj::TConversionWorkers::Instance().CancelAll();
    lpj::TConversionWorkers::Instance().JoinAll();
    return code != 0 ? code : tour.Failures() > 0 ? 1 : 0;
  } catch (const std::exception& error) {
    QTextStream(stderr) << "lpj2qdx_screenshots: " << error.what() << '\n';
    return 1;
  }
}
