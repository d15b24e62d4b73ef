// Texts in the JSON report: valid UTF-8 and JSON whatever the project held;
// reports written to files a part at a time.
#include <gtest/gtest.h>

#include <filesystem>

#include "report/html_report.h"
#include "report/json_report.h"
#include "report/report_files.h"
#include "report/sarif_report.h"
#include "test_util.h"
#include "text/json_string.h"
#include "text/utf.h"

using namespace lpj;

namespace {

TEST(Report, JsonStrings) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {"tab\tline\r\nend\x01\x1f\b\f", "\"tab\\tline\\r\\nend\\u0001\\u001F\\b\\f\""},
      {"\x7f \xc3\xa9 \xe8\xaa\x9e \xf0\x9f\x98\x80", "\"\x7f \xc3\xa9 \xe8\xaa\x9e \xf0\x9f\x98\x80\""},
      {"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},          // ill-formed: U+FFFD
      {"lone \xed\xa0\x80 surrogate", "\"lone \\uD800 surrogate\""},  // has no UTF-8 form
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json) << text;
}

// UTF-8 is quoted without the detour through UTF-16, and must give what the
// detour gives: every pair of these pieces, well-formed or not, after text
// of lengths around the eight and sixteen bytes that plain text is read by,
// and before more.
TEST(Report, JsonStringOfUtf8IsTheJsonOfItsUtf16) {
  const std::vector<std::string> pieces = {
      "a", "\"", "\\", "\n", std::string(1, '\0'), "\x1f", "\x7f",
      "\xc3\xa9", "\xe2\x82\xac", "\xef\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf",  // well-formed
      "\xed\xa0\x80", "\xed\xb0\x80",                                                  // encoded surrogates
      "\xc0\xaf", "\xe0\x80\xaf", "\xf0\x80\x80\xaf", "\xf4\x90\x80\x80",             // overlong, too large
      "\xc3", "\xe2\x82", "\xf0\x9f\x98", "\x80", "\xff", "\xf8\x88\x80\x80\x80"};   // cut short, stray
  for (const std::string& first : pieces)
    for (const std::string& second : pieces)
      for (size_t lead : {1, 7, 8, 9, 15, 16, 17, 23, 31, 33}) {
        const std::string text = std::string(lead, 'x') + first + second + "yyyyyyyyy";
        std::string appended = "[";
        AppendJsonString(appended, text);
        EXPECT_EQ(JsonString(text), JsonQuoted(Utf8ToWide(text))) << text;
        EXPECT_EQ(appended, "[" + JsonString(text)) << text;
      }
}

}  // namespace

namespace {

// Reports far longer than the part a file's sink hands on at a time: each
// file holds exactly the report's text as made in memory; the reports are
// put in place together, and a folder that cannot take one leaves every
// target as it was.
TEST(Report, FilesHoldTheWholeReportWrittenInParts) {
  TConversionResult result;
  result.OutputFile = "Big.qdx";
  result.RowsWritten = 3000;
  result.Languages.push_back({"de", "German", 1000, {}});
  for (int i = 0; i < 3000; ++i) {
    const std::string row = "Form" + std::to_string(i) + ".Label.Caption \"<&>\"";
    if (i % 3 == 0) {
      result.Languages[0].Missing.push_back(static_cast<int>(result.MissingRows.size()));
      result.MissingRows.push_back(row);
    }
    result.Findings.push_back({row, "de", TCheckKind::Punctuation, TCheckSeverity::Warning,
                               "the native text ends with \".\", the translation does not", i + 1, 7});
  }
  TReportInput input;
  input.ProjectFile = "Big.lpj";
  input.Result = &result;
  input.ChecksRun = {TCheckKind::Punctuation};
  input.HasBaseline = true;
  input.Known.assign(result.Findings.size(), true);
  input.Known[5] = false;

  test::TempDir dir;
  const std::vector<std::string> paths = {dir / "r.json", dir / "r.sarif", dir / "r.html"};
  WriteReports(paths, input);
  const std::string texts[] = {ReportJson(input), ReportSarif(input, std::filesystem::current_path().string()),
                               ReportHtml(input)};
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_GT(texts[i].size(), 3 * TReportSink::kPart) << paths[i];
    EXPECT_EQ(test::ReadFile(paths[i]), texts[i]) << paths[i];
  }

  // The second report's folder is missing: the first is not replaced either.
  test::WriteFile(dir / "old.json", "old");
  EXPECT_THROW(WriteReports({dir / "old.json", dir / "no/r.sarif"}, input), std::runtime_error);
  EXPECT_EQ(test::ReadFile(dir / "old.json"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

}  // namespace
