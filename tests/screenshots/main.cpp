// lpj2qdx_screenshots: the desktop program's windows, saved as pictures.
//   lpj2qdx_screenshots OUTDIR [PROJECT]
// Opens the main window as lpj2qdx does, with PROJECT in the file edit, and
// runs the screenshot tour, which saves PNG files in OUTDIR and then closes
// the window. With LPJ2QDX_SCREENSHOTS_PALETTE=dark the windows show a dark
// palette, as a desktop with a dark colour scheme gives them.
// scripts/screenshots.sh runs it under a virtual X server. Built beside the
// tests and never installed.
#include <exception>
#include <memory>

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QTextStream>

#include "app/runtime.h"
#include "gui/conversion_workers.h"
#include "gui/desktop_application.h"
#include "gui/main_window.h"
#include "tour.h"

namespace {

// The dark colour scheme of a desktop: the Fusion style with a dark palette.
void UseDarkPalette() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QPalette dark;
  const QColor window(45, 45, 48), base(30, 30, 32), text(230, 230, 230), disabled(128, 128, 128);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, disabled);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::BrightText, Qt::red);
  dark.setColor(QPalette::Light, window.lighter(150));
  dark.setColor(QPalette::Midlight, window.lighter(125));
  dark.setColor(QPalette::Mid, window.darker(120));
  dark.setColor(QPalette::Dark, window.darker(150));
  dark.setColor(QPalette::Shadow, Qt::black);
  dark.setColor(QPalette::Highlight, QColor(61, 142, 201));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(110, 170, 240));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, disabled);
  QApplication::setPalette(dark);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    QTextStream(stderr) << "Usage: lpj2qdx_screenshots OUTDIR [PROJECT]\n";
    return 1;
  }
  try {
    lpj::TApplicationRuntime runtime;
    QApplication app(argc, argv);
    lpj::ConfigureDesktopApplication();

    if (qEnvironmentVariable("LPJ2QDX_SCREENSHOTS_PALETTE") == "dark") UseDarkPalette();

    QStringList arguments = QApplication::arguments();
    QString folder = arguments.takeAt(1);  // the rest as lpj2qdx gets them
    std::unique_ptr<lpj::TfrmDictionary> window = lpj::CreateMainWindow(arguments);
    QObject::connect(window.get(), &lpj::TfrmDictionary::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    lpj::TScreenshotTour tour(*window, folder);
    window->show();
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
