// A baseline made from a run's own JSON report knows each of the run's
// findings once, whatever its texts hold, and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/result.h"
#include "report/baseline.h"
#include "report/json_report.h"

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
