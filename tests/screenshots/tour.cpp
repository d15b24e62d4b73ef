/*
 * Walks the main window through its pages, one conversion, the log, the statistics, the file menu
 * and the about box, saving a picture at each stop. Each step ends by handing the next one to When
 * or Settle, or by calling it directly, so the tour advances on timers inside the running event
 * loop and never blocks it. Beside this chain, an application-wide event filter catches the
 * progress dialog, sharing progressDialog_ and screenDuringRunSaved_ with the conversion step.
 * Pictures that cannot be saved are counted in failures_ and the tour goes on; an exception in a
 * step ends the program with code 1.
 */
#include "tour.h"

#include <exception>
#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

namespace lpj {
namespace {

template <typename T>
T* Child(QWidget& window, const char* name) {
  // Looked up by object name and type together, so a control of another class under that name
  // counts as missing. The throw ends up in When, which stops the tour.
  T* child = window.findChild<T*>(name);
  if (!child) throw std::runtime_error(std::string("The main window has no control named ") + name);
  return child;
}

QWidget* VisibleWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

QMessageBox* VisibleMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  return nullptr;
}

// Accepts null, so callers can pass a lookup's result or progressDialog_ unchecked. Visible alone
// is not enough: a window counts only once the window system has exposed it.
bool Exposed(const QWidget* widget) {
  return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

void Complain(const QString& text) { QTextStream(stderr) << "lpj2qdx_screenshots: " << text << '\n'; }

}  // namespace

TScreenshotTour::TScreenshotTour(QWidget& window, const QString& folder) : window_(window), folder_(folder) {
  // Creates the folder itself with its missing parents; one that already exists is no error.
  if (!folder_.mkpath("."))
    throw std::runtime_error("Cannot create the folder " + folder.toStdString());
}

void TScreenshotTour::Start() {
  // The progress dialog may come and go between two looks: its own events tell.
  qApp->installEventFilter(this);
  When([this] { return Exposed(&window_); }, [this] { Settle([this] { ShowPages(); }); });
}

void TScreenshotTour::Save(QWidget* widget, const QString& name) {
  QString file = folder_.filePath(name + ".png");
  if (!widget->grab().save(file)) {
    Complain("could not save " + file);
    ++failures_;
  }
}

void TScreenshotTour::SaveScreen(const QString& name) {
  QString file = folder_.filePath(name + ".png");
  if (!QGuiApplication::primaryScreen()->grabWindow(0).save(file)) {
    Complain("could not save " + file);
    ++failures_;
  }
}

void TScreenshotTour::SaveIcon(QWidget* window, const QString& name) {
  QString file = folder_.filePath(name + ".png");
  if (!window->windowIcon().pixmap(64).save(file)) {
    Complain("could not save " + file);
    ++failures_;
  }
}

// Looks at once, so `then` may run before When returns; otherwise it looks again every 50 ms,
// without a limit. A condition that comes true after 120 ms is seen at the fourth look, at about
// 150 ms. An exception from either function ends this chain, as no further look is scheduled.
void TScreenshotTour::When(std::function<bool()> ready, std::function<void()> then) {
  try {
    if (ready()) {
      then();
      return;
    }
  } catch (const std::exception& error) {
    Complain(error.what());
    ++failures_;
    QCoreApplication::exit(1);
    return;
  }
  // With `this` as context, a pending look is dropped when the tour is destroyed.
  QTimer::singleShot(50, this, [this, ready = std::move(ready), then = std::move(then)]() mutable {
    When(std::move(ready), std::move(then));
  });
}

void TScreenshotTour::Settle(std::function<void()> then) {
  // Gives the windows 300 ms to finish painting. Going through When, though the condition is
  // already true, puts `then` under its exception handler.
  QTimer::singleShot(300, this, [this, then = std::move(then)] { When([] { return true; }, then); });
}

bool TScreenshotTour::eventFilter(QObject* watched, QEvent* event) {
  // Sees the events of every object in the program, hence the early exit. Returning false
  // throughout lets each event reach its receiver.
  if (!watched->isWidgetType() || watched->objectName() != "frmProgressDialog") return false;
  auto* dialog = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::Show) {
    progressDialog_ = dialog;
    SaveIcon(dialog, "icon-progress-dialog");
  } else if (event->type() == QEvent::Hide && dialog == progressDialog_) {
    // The run is over or cancelled; the main window's button is still off.
    Save(dialog, "progress-dialog");
    Save(&window_, "main-during-run");
    // Covers a run too short for the polling in RunConversion to have caught the dialog on screen.
    if (!screenDuringRunSaved_) SaveScreen("screen-during-run");
    screenDuringRunSaved_ = true;
    progressDialog_ = nullptr;
  }
  return false;
}

void TScreenshotTour::ShowPages() {
  auto* pages = Child<QTabWidget>(window_, "TntPageControl1");
  SaveIcon(&window_, "icon-main-window");
  pages->setCurrentIndex(0);
  Save(&window_, "main-project-options");
  pages->setCurrentIndex(1);
  Save(&window_, "main-qdx-options");
  pages->setCurrentIndex(0);
  // The run checks its translations: the Statistics page shows the findings.
  Child<QCheckBox>(window_, "cbxCheckTranslations")->setChecked(true);
  RunConversion();
}

void TScreenshotTour::RunConversion() {
  // A message box (a missing project, an error of the run) is saved and
  // answered; it may come up inside the click.
  auto* answerer = new QTimer(this);
  // Started before the click, because a modal box inside click() holds up this function while its
  // own event loop still fires the timer.
  connect(answerer, &QTimer::timeout, this, [this] {
    if (QMessageBox* box = VisibleMessageBox()) {
      Save(box, "message");
      box->accept();
    }
  });
  answerer->start(50);

  auto* button = Child<QPushButton>(window_, "btnOK");
  button->click();
  // Two independent waits start here. This one takes the screen while the dialog is up, and gives
  // up once the button is enabled again; the next one carries the tour on.
  When([this, button] { return Exposed(progressDialog_) || button->isEnabled(); }, [this] {
    if (!screenDuringRunSaved_ && Exposed(progressDialog_)) {
      SaveScreen("screen-during-run");
      screenDuringRunSaved_ = true;
    }
  });
  // The button may be enabled while a message is still open, so both are checked before the
  // answering timer is removed.
  When([button] { return button->isEnabled() && !VisibleMessageBox(); }, [this, answerer] {
    answerer->deleteLater();
    Settle([this] { ShowLog(); });
  });
}

void TScreenshotTour::ShowLog() {
  Child<QTabWidget>(window_, "TntPageControl1")->setCurrentIndex(2);
  Save(&window_, "main-log");
  ShowStatistics();
}

void TScreenshotTour::ShowStatistics() {
  auto* pages = Child<QTabWidget>(window_, "TntPageControl1");
  pages->setCurrentWidget(Child<QWidget>(window_, "shtStatistics"));
  Child<QTableView>(window_, "tvFindings")->selectRow(0);
  Settle([this] {
    Save(&window_, "main-statistics");
    ChooseLanguageByKeyboard();
  });
}

void TScreenshotTour::ChooseLanguageByKeyboard() {
  // As a keyboard user does it: the second language's name takes the focus
  // (as Tab gives it), Enter lists the rows it is missing.
  if (QLabel* name = window_.findChildren<QLabel*>("lbLanguage").value(1)) {
    // With fewer than two such labels value(1) is null: the key press is skipped and the picture
    // still taken.
    window_.activateWindow();
    name->setFocus(Qt::TabFocusReason);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(name, &enter);
  }
  Settle([this] {
    Save(&window_, "main-statistics-missing");
    ShowFileMenu();
  });
}

void TScreenshotTour::ShowFileMenu() {
  // The menu as the user opens it: its shortcuts and the recent projects.
  auto* menu = Child<QMenu>(window_, "miFile");
  window_.findChild<QMenuBar*>()->setActiveAction(menu->menuAction());
  When([menu] { return Exposed(menu); }, [this, menu] {
    Settle([this, menu] {
      Save(menu, "menu-file");
      menu->close();
      ShowAbout();
    });
  });
}

void TScreenshotTour::ShowAbout() {
  // The menu item runs the about box modally: triggered from the event loop,
  // the tour goes on inside it.
  QTimer::singleShot(0, Child<QAction>(window_, "miAbout"), &QAction::trigger);
  When([] { return Exposed(VisibleWindow("LxAboutForm")); }, [this] {
    Settle([this] {
      // Looked up again, since the box may have gone during the 300 ms of settling.
      auto* about = qobject_cast<QDialog*>(VisibleWindow("LxAboutForm"));
      if (!about) throw std::runtime_error("The about box closed before its picture was taken");
      Save(about, "about-box");
      SaveScreen("screen-about");
      // Accepting ends the box's modal loop; closing the main window then ends the tour.
      about->accept();
      window_.close();
    });
  });
}

}  // namespace lpj
