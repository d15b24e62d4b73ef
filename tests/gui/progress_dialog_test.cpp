// The progress dialog's own logic, driven through its state: the percent
// text, the tick's finished and cancel branches and the message about rows
// without component names.
#include <memory>
#include <optional>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/main_window.h"
#include "gui/progress_dialog.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::TMessageBoxAnswerer;
using test::WaitFor;

TEST(ProgressStateTest, PositionAndPercentText) {
  struct Case {
    int position;
    const char16_t* percentText;  // set after the position, or null
    int expectedPosition;
    const char16_t* expectedText;
  };
  const Case cases[] = {
      {37, nullptr, 37, u"37 %"},  {37, u"37", 37, u"37"},     {100, nullptr, 100, u"100 %"},
      {250, nullptr, 100, u"100 %"}, {-4, nullptr, 0, u"0 %"}, {0, u"", 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    TProgressState state;
    state.SetPosition(c.position);
    if (c.percentText) state.SetPercentText(c.percentText);
    EXPECT_EQ(state.Position(), c.expectedPosition);
    EXPECT_EQ(state.Snapshot().PercentText, c.expectedText);
  }
}

TEST(ProgressDialogTest, TheTimerShowsTheStateInTheWidgets) {
  auto state = std::make_shared<TProgressState>();
  auto dialog = std::make_unique<TfrmProgressDialog>(state);
  EXPECT_EQ(dialog->windowTitle(), "Writing the qdx-file...");
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  auto* bar = dialog->findChild<QProgressBar*>("pbWritingQDX");
  auto* percent = dialog->findChild<QLabel*>("lbPercent");
  auto* task = dialog->findChild<QLabel*>("lbTaskDescription");
  ASSERT_TRUE(bar && percent && task);
  EXPECT_EQ(percent->text(), "");
  EXPECT_EQ(task->text(), "");

  state->SetPosition(37);
  state->SetTaskDescription(u"Writing translations...");
  EXPECT_TRUE(WaitFor([&] { return percent->text() == "37 %"; }));
  EXPECT_EQ(bar->value(), 37);
  EXPECT_EQ(task->text(), "Writing translations...");
  state->SetPercentText(u"37");
  EXPECT_TRUE(WaitFor([&] { return percent->text() == "37"; }));
}

// A run that ends finished: with Tag > 0 the message comes first, and only
// after it has been closed the button and OnDone.
TEST(ProgressDialogTest, FinishedRunReportsRowsWithoutComponentNames) {
  TfrmDictionary window;
  struct Case {
    int tag;
    bool onDone;
  };
  for (Case c : {Case{0, true}, Case{5, true}, Case{5, false}, Case{0, false}}) {
    SCOPED_TRACE(c.tag);
    auto* button = Child<QPushButton>(window, "btnOK");
    button->setEnabled(false);
    TMessageBoxAnswerer answerer;
    auto state = std::make_shared<TProgressState>();
    QPointer<TfrmProgressDialog> dialog = new TfrmProgressDialog(state);
    int messagesBeforeOnDone = -1;
    bool buttonAtOnDone = false;
    if (c.onDone)
      dialog->SetOnDone([&](const TConversionResult*) {
        messagesBeforeOnDone = answerer.Texts().size();
        buttonAtOnDone = button->isEnabled();
      });
    dialog->show();
    state->SetTag(c.tag);
    state->SetFinished(true);

    ASSERT_TRUE(WaitFor([&] { return dialog.isNull(); }));
    QStringList expected;
    if (c.tag > 0)
      expected << QString("%1 rows were without component names. Please select \"Scan QDX-compatibility "
                          "information\" in VCL scanner options.")
                      .arg(c.tag);
    EXPECT_EQ(answerer.Texts(), expected);
    EXPECT_TRUE(button->isEnabled());
    if (c.onDone) {
      EXPECT_EQ(messagesBeforeOnDone, expected.size());
      EXPECT_TRUE(buttonAtOnDone);
    }
  }
}

// The Cancel button and the close box: the dialog stays, showing
// "Canceling..." with Cancel disabled, until the worker has let go of the
// run; only then the button comes back, "Cancel pressed." is logged and
// OnDone is called, without any message. A run whose dictionary was posted
// before the cancel took effect ends as finished, with its result.
TEST(ProgressDialogTest, CancelButtonAndCloseBoxCancelAlike) {
  TfrmDictionary window;
  for (bool closeBox : {false, true}) {
    for (bool posted : {false, true}) {
      SCOPED_TRACE(testing::Message() << "close box " << closeBox << ", posted " << posted);
      auto* button = Child<QPushButton>(window, "btnOK");
      button->setEnabled(false);
      TMessageBoxAnswerer answerer;
      auto state = std::make_shared<TProgressState>();
      state->BeginWork();
      QPointer<TfrmProgressDialog> dialog = new TfrmProgressDialog(state);
      bool done = false;
      std::optional<TConversionResult> received;
      dialog->SetOnDone([&](const TConversionResult* result) {
        done = true;
        if (result) received = *result;
      });
      dialog->show();
      size_t eventsBefore = test::LoggedEvents().size();

      if (closeBox)
        dialog->close();
      else
        dialog->findChild<QPushButton*>("btnCancel")->click();
      EXPECT_TRUE(state->Cancelled());
      // The worker has not let go yet: everything waits for it.
      QTest::qWait(300);
      ASSERT_FALSE(dialog.isNull());
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(Child<QLabel>(*dialog, "lbTaskDescription")->text(), "Canceling...");
      EXPECT_FALSE(Child<QPushButton>(*dialog, "btnCancel")->isEnabled());
      EXPECT_FALSE(button->isEnabled());
      EXPECT_FALSE(done);

      TConversionResult result;
      result.Posted = posted;
      result.RowsWritten = 7;
      state->EndWork(std::nullopt, result);
      ASSERT_TRUE(WaitFor([&] { return dialog.isNull(); }));
      EXPECT_TRUE(done);
      EXPECT_TRUE(button->isEnabled());
      EXPECT_EQ(answerer.Texts(), QStringList());
      EXPECT_EQ(received.has_value(), posted);
      auto events = test::LoggedEvents();
      if (posted) {
        EXPECT_EQ(received->RowsWritten, 7);
        EXPECT_EQ(events.size(), eventsBefore) << "a finished run is not reported as cancelled";
      } else {
        ASSERT_EQ(events.size(), eventsBefore + 1);
        EXPECT_EQ(events.back(), std::make_pair(std::string("Warning"), std::string("Cancel pressed.")));
      }
    }
  }
}

// A run through the dialog hands its result to OnDone: the counts of what
// was written, per language.
TEST(ProgressDialogTest, OnDoneReceivesTheResultOfTheRun) {
  TfrmDictionary window;  // the dialog gives the button back to it
  test::TempDir dir;
  test::WriteProject(dir.Path("counted.lpj"), 4);
  TConversionRequest request;
  request.ProjectFile = dir / "counted.lpj";
  QPointer<TfrmProgressDialog> dialog = new TfrmProgressDialog(std::make_shared<TProgressState>());
  std::optional<TConversionResult> received;
  bool done = false;
  dialog->SetOnDone([&](const TConversionResult* result) {
    done = true;
    if (result) received = *result;
  });
  dialog->StartConversion(request);
  ASSERT_TRUE(WaitFor([&] { return done; }));
  ASSERT_TRUE(received.has_value());
  EXPECT_TRUE(received->Posted);
  EXPECT_EQ(received->OutputFile, dir / "counted.qdx");
  EXPECT_EQ(received->RowsWritten, 4);
  ASSERT_EQ(received->Languages.size(), 2u);
  EXPECT_EQ(received->Languages[0].Code, "de_DE");
  EXPECT_EQ(received->Languages[1].Code, "ru_RU");
  EXPECT_EQ(received->Languages[1].Translated, 4);
}

}  // namespace
}  // namespace lpj
