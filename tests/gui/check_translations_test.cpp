// The "Check translations" box of the project options: checked, a run's
// findings reach the log as Warning events and a summary as an Info event;
// unchecked, the run logs what it always did.
#include <filesystem>
#include <memory>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "gui/conversion_workers.h"
#include "gui/main_window.h"
#include "gui_test_support.h"

namespace lpj {
namespace {

using test::Child;
using test::LoggedEvents;
using test::TempDir;
using test::WaitFor;

using Events = std::vector<std::pair<std::string, std::string>>;

// Drives whole runs through a real main window. Members are destroyed in reverse order, so the
// window goes before the directory that holds its project file.
class CheckTranslationsTest : public testing::Test {
 protected:
  // Runs before any member is destroyed, so no worker is left using the window or the directory.
  ~CheckTranslationsTest() override { TConversionWorkers::Instance().JoinAll(); }

  // The events that one run through the window adds to the log.
  Events Run(bool check) {
    Child<QCheckBox>(w, "cbxCheckTranslations")->setChecked(check);
    // The log also holds the events of earlier runs; its size before the click marks where this
    // run's events begin.
    size_t before = LoggedEvents().size();
    Child<QLineEdit>(w, "edFileName")->setText(QString::fromStdString(project_.string()));
    auto* button = Child<QPushButton>(w, "btnOK");
    button->click();
    // The click only starts the run. The button is disabled meanwhile, and its return is the sign
    // that the run has ended.
    EXPECT_TRUE(WaitFor([button] { return button->isEnabled(); }));
    Events all = LoggedEvents();
    return Events(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }

  TempDir dir_;
  std::filesystem::path project_ = dir_.Path("positions.lpj");
  std::unique_ptr<TfrmDictionary> window_ = std::make_unique<TfrmDictionary>();
  TfrmDictionary& w = *window_;
};

TEST_F(CheckTranslationsTest, FindingsBecomeWarningEvents) {
  test::WriteFile(project_.string(), test::ReadFile(test::Fixture("check/positions.lpj")));
  // Searching from the options page, not from the window, also proves that the box lies on that
  // page.
  QCheckBox* box = Child<QCheckBox>(*Child<QWidget>(w, "shtOptions"), "cbxCheckTranslations");
  EXPECT_EQ(box->text(), "Check translations");
  EXPECT_FALSE(box->isChecked()) << "unchecked by default";

  Events unchecked = Run(false);
  ASSERT_FALSE(unchecked.empty());
  EXPECT_EQ(unchecked.back(), std::make_pair(std::string("Info"), std::string("Done writing.")));

  // Checking may only append: the events of the unchecked run must come first and unchanged, then
  // the findings, then the summary.
  Events expected = unchecked;
  for (const char* finding : {
           "Forms.TForm1.Label1.Caption [de] line 12: placeholders differ: the native text has \"%s\", the "
           "translation \"\"",
           "Forms.TForm1.Label1.Caption [ru] line 12: the translation ends with \".\", the native text does not",
           "Forms.TForm1.Memo1.Lines.Strings[1] [ru] line 13: the translation ends with \".\", the native text does "
           "not",
       })
    expected.push_back({"Warning", finding});
  // The three findings are counted here as 1 error and 2 warnings, yet each of them is logged with
  // the kind Warning.
  expected.push_back({"Info", "Checked 5 translations: 1 errors, 2 warnings"});
  EXPECT_EQ(Run(true), expected);
  EXPECT_EQ(Run(false), unchecked) << "unchecked again, the events are those of a run without checks";
}

}  // namespace
}  // namespace lpj
