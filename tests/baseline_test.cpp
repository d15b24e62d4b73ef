// A baseline made from a run's own JSON report knows each of the run's
// findings once, whatever its texts hold, and nothing else; read from its
// file a part at a time, it is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/result.h"
#include "report/baseline.h"
#include "report/json_report.h"
#include "test_util.h"

using namespace lpj;

TEST(Baseline, KnowsTheFindingsOfItsOwnReportOnce) {
  const std::vector<std::string> texts = {
      "Forms.TForm1.Label1.Caption", "", "\xd0\x9e\xd1\x82\xd0\xba\xd1\x80\xd1\x8b\xd1\x82\xd1\x8c \xe4\xb8\xad",
      "\xf0\x9f\x98\x80 pair", "bad \xff byte", "cut \xe4\xb8", "lone \xed\xa0\x80", std::string("nul\0inside", 10),
      "quote \" backslash \\ tab\t"};
  TConversionResult result;
  for (const std::string& row : texts)
    for (const std::string& message : texts)
      result.Findings.push_back({row, "de_DE", TCheckKind::Punctuation, TCheckSeverity::Warning, message, 3, 4});
  result.Findings.push_back(result.Findings.front());  // the same finding twice: the baseline knows both
  TReportInput input;
  input.ProjectFile = "p.lpj";
  input.Result = &result;
  const TBaseline baseline = TBaseline::FromJson(ReportJson(input), "the report");
  EXPECT_EQ(baseline.Size(), result.Findings.size());

  std::vector<TFinding> run = result.Findings;
  run.push_back(result.Findings.front());  // a third time: one more than the baseline holds
  TFinding other = result.Findings[5];
  other.Kind = TCheckKind::Lines;  // another check, same texts
  run.push_back(other);
  other = result.Findings[5];
  other.Language = "de_AT";
  run.push_back(other);
  std::vector<bool> expected(result.Findings.size(), true);
  expected.insert(expected.end(), {false, false, false});
  EXPECT_EQ(baseline.Known(run), expected);
}

// A report of many findings, read from its file a part at a time, knows
// what its text knows; a fault past the first parts is told at the line
// and column it has in the whole text.
TEST(Baseline, AFileReadInPartsIsItsTextReadWhole) {
  TConversionResult result;
  for (int i = 0; i < 3000; ++i)
    result.Findings.push_back({"Forms.TForm" + std::to_string(i) + ".\xd0\x9e\xd1\x82 \xf0\x9f\x98\x80", "de_DE",
                               TCheckKind::Lines, TCheckSeverity::Warning, "bad \xff byte, lone \xed\xa0\x80", i, 1});
  TReportInput input;
  input.ProjectFile = "p.lpj";
  input.Result = &result;
  const std::string report = ReportJson(input);
  ASSERT_GT(report.size(), size_t(3) << 16);
  test::TempDir dir;
  test::WriteFile(dir / "report.json", report);
  const TBaseline fromFile = TBaseline::FromFile(dir / "report.json");
  EXPECT_EQ(fromFile.Size(), result.Findings.size());
  EXPECT_EQ(fromFile.Known(result.Findings), std::vector<bool>(result.Findings.size(), true));

  // A comma after the last finding: the fault is on the report's last lines.
  std::string broken = report;
  const size_t end = broken.rfind("\n  ]");
  ASSERT_NE(end, std::string::npos);
  broken.insert(end, ",");
  test::WriteFile(dir / "broken.json", broken);
  std::string whole, parts;
  try {
    TBaseline::FromJson(broken, dir / "broken.json");
  } catch (const std::runtime_error& e) {
    whole = e.what();
  }
  try {
    TBaseline::FromFile(dir / "broken.json");
  } catch (const std::runtime_error& e) {
    parts = e.what();
  }
  // The closing bracket, where a value was expected, is on the last line but one.
  const size_t lines = static_cast<size_t>(std::count(broken.begin(), broken.end(), '\n'));
  EXPECT_NE(whole.find("expected a digit at line " + std::to_string(lines - 1) + ", column 3"), std::string::npos) << whole;
  EXPECT_EQ(parts, whole);
}
