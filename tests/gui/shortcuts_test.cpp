// Keyboard shortcuts of the main window: each belongs to a menu item, which
// shows it, and pressing it does what the item does.
#include <filesystem>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui/conversion_workers.h"
#include "gui/main_window.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::TMessageBoxAnswerer;
using test::TempDir;
using test::WaitFor;

class ShortcutsTest : public testing::Test {
 protected:
  ShortcutsTest() {
    w.show();
    Child<QLineEdit>(w, "edFileName")->setFocus();
  }
  ~ShortcutsTest() override { TConversionWorkers::Instance().JoinAll(); }

  // Makes the window active again: a dialog open before may have taken that.
  void Activate() {
    w.activateWindow();
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == &w; }));
  }
  // Presses the keys in the project name's edit.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Child<QLineEdit>(w, "edFileName"), key, modifiers);
  }

  TfrmDictionary w;
};

TEST_F(ShortcutsTest, EachShortcutTriggersItsMenuItem) {
  struct Case {
    const char* menu;
    const char* item;
    const char* shown;  // as the menu shows it
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<void()> check;  // what the item did
  };
  TMessageBoxAnswerer answerer;
  bool closed = false;
  QObject::connect(&w, &TfrmDictionary::closed, [&closed] { closed = true; });
  auto* projectDialog = Child<QFileDialog>(w, "odLexoraProject");
  bool dialogShown = false;

  const Case cases[] = {
      {"miFile", "miOpenProject", "Ctrl+O", Qt::Key_O, Qt::ControlModifier,
       [&] {
         EXPECT_TRUE(dialogShown) << "the project's file dialog opened";
         EXPECT_FALSE(projectDialog->isVisible());
       }},
      {"miFile", "miWriteQDXFile", "Ctrl+Return", Qt::Key_Return, Qt::ControlModifier,
       [&] { EXPECT_EQ(answerer.Texts().value(0), "File  not found!!!") << "the run's check of the project"; }},
      {"miHelp", "mi_lpj2qdxHelp", "F1", Qt::Key_F1, Qt::NoModifier,
       [&] { EXPECT_EQ(answerer.Texts().value(1), "Error: Help file not found!"); }},
      {"miFile", "miExit", "Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, [&] { EXPECT_TRUE(closed); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto* item = Child<QAction>(w, c.item);
    EXPECT_TRUE(Child<QMenu>(w, c.menu)->actions().contains(item));
    EXPECT_EQ(item->shortcut().toString(QKeySequence::NativeText), c.shown);
    QSignalSpy triggered(item, &QAction::triggered);
    Activate();
    // The file dialog runs modally: it is looked at and cancelled.
    if (item->objectName() == "miOpenProject")
      QTimer::singleShot(0, projectDialog, [&] {
        dialogShown = WaitFor([&] { return projectDialog->isVisible(); });
        projectDialog->reject();
      });
    Press(c.key, c.modifiers);
    EXPECT_EQ(triggered.count(), 1);
    c.check();
  }
}

TEST_F(ShortcutsTest, CtrlReturnWritesTheDictionaryAndWaitsForTheRun) {
  TempDir dir;
  test::WriteProject(dir.Path("keys.lpj"));
  Child<QLineEdit>(w, "edFileName")->setText(QString::fromStdString(dir.Path("keys.lpj").string()));
  auto* button = Child<QPushButton>(w, "btnOK");
  auto* item = Child<QAction>(w, "miWriteQDXFile");
  EXPECT_EQ(item->text(), "&Write QDX-file");
  // Both Return keys, the main one and the keypad's.
  for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier}) {
    std::filesystem::remove(dir.Path("keys.qdx"));
    Activate();
    Press(modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, modifiers);
    EXPECT_FALSE(button->isEnabled()) << "the run started";
    EXPECT_FALSE(item->isEnabled()) << "the menu item follows the button";
    ASSERT_TRUE(WaitFor([button] { return button->isEnabled(); }));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(dir.Path("keys.qdx")));
  }
}

}  // namespace
}  // namespace lpj
