/*
 * Drives the main window through a fixed chain of steps, each starting the next: option pages,
 * conversion, log, about box. Waits are single-shot timers that return to the event loop, so
 * painting and the run go on between steps. The timers have the tour as their context, so
 * destroying it drops the steps still pending. The tour keeps only a reference to the main window,
 * which must outlive it.
 */
#include "gui/screenshots.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include "gui/about_box.h"
#include "gui/main_window.h"
#include "gui/progress_dialog.h"

namespace lpj {
namespace {

// The window handle is null until the native window exists, so it is tested first.
bool Exposed(QWidget* widget) { return widget->windowHandle() && widget->windowHandle()->isExposed(); }

TfrmProgressDialog* VisibleProgressDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<TfrmProgressDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

QMessageBox* VisibleMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  return nullptr;
}

}  // namespace

TScreenshotTour::TScreenshotTour(TfrmDictionary& window, const QString& folder)
    : window_(window), folder_(folder) {
  // Creates the folder itself with any missing parents; one that exists is left alone.
  folder_.mkpath(".");
}

void TScreenshotTour::Start() {
  When([this] { return Exposed(&window_); }, [this] { Settle([this] { ShowPages(); }); });
}

void TScreenshotTour::Save(QWidget* widget, const QString& name) {
  QString file = folder_.filePath(name + ".png");
  // grab() renders the widget itself, without its window frame, so no wait is needed after a page
  // change. A failed save is reported and the tour goes on.
  if (!widget->grab().save(file)) QTextStream(stderr) << "lpj2qdx: could not save " << file << '\n';
}

// The whole X screen: every window as the window system shows it.
void TScreenshotTour::SaveScreen(const QString& name) {
  QString file = folder_.filePath(name + ".png");
  if (!QGuiApplication::primaryScreen()->grabWindow(0).save(file))
    QTextStream(stderr) << "lpj2qdx: could not save " << file << '\n';
}

// Runs `then` before returning if `ready` already holds; otherwise it tries again with no limit on
// the number of tries.
void TScreenshotTour::When(std::function<bool()> ready, std::function<void()> then) {
  if (ready()) {
    then();
    return;
  }
  QTimer::singleShot(50, this, [this, ready = std::move(ready), then = std::move(then)]() mutable {
    When(std::move(ready), std::move(then));
  });
}

void TScreenshotTour::Settle(std::function<void()> then) { QTimer::singleShot(300, this, std::move(then)); }

void TScreenshotTour::ShowPages() {
  window_.TntPageControl1->setCurrentIndex(0);
  Save(&window_, "main-project-options");
  window_.TntPageControl1->setCurrentIndex(1);
  Save(&window_, "main-qdx-options");
  window_.TntPageControl1->setCurrentIndex(0);
  RunConversion();
}

void TScreenshotTour::RunConversion() {
  window_.btnOK->click();
  // Looked up straight after the click, so the dialog has to be visible by the time click()
  // returns.
  TfrmProgressDialog* dialog = VisibleProgressDialog();
  if (!dialog) {  // the project file is missing: the message box tells
    When([] { return VisibleMessageBox() != nullptr; }, [this] {
      Settle([this] {
        Save(VisibleMessageBox(), "message");
        VisibleMessageBox()->accept();
        ShowLog();
      });
    });
    return;
  }
  // The first tick has put the run's state into the widgets and the dialog
  // is still up: the moment to take it, alone and over the main window.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(dialog, &TfrmProgressDialog::stateShown, this, [this, dialog, connection] {
    // Only the first tick is taken. The handle is shared because connect() returns it after the
    // lambda has been built.
    disconnect(*connection);
    Save(dialog, "progress-dialog");
    Save(&window_, "main-during-run");
    SaveScreen("screen-during-run");
  });
  When([this] { return window_.btnOK->isEnabled() || VisibleMessageBox(); }, [this] {
    if (QMessageBox* box = VisibleMessageBox()) {
      Save(box, "message");
      box->accept();
    }
    // Without a message box the button is already enabled, and this goes straight on to Settle.
    When([this] { return window_.btnOK->isEnabled(); }, [this] { Settle([this] { ShowLog(); }); });
  });
}

void TScreenshotTour::ShowLog() {
  window_.TntPageControl1->setCurrentIndex(2);
  Save(&window_, "main-log");
  ShowAbout();
}

void TScreenshotTour::ShowAbout() {
  TLxAboutForm& about = window_.AboutForm();
  // For a frame centred on (500, 400) and a 300 by 200 box, whose centre is (149, 99), the box
  // moves to (351, 301).
  about.move(window_.frameGeometry().center() - about.rect().center());
  // open() returns at once, where exec() would hold back the wait below until the box closed.
  about.open();
  When([&about] { return Exposed(&about); }, [this, &about] {
    Settle([this, &about] {
      Save(&about, "about-box");
      SaveScreen("screen-about");
      about.accept();
      window_.close();
    });
  });
}

}  // namespace lpj
