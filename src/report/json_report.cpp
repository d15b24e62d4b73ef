/*
 * Turns a run's result into JSON text in one pass, appending straight to the sink's Text without
 * building a tree of values first. ReportJson runs WriteReportJson on a sink that keeps everything
 * and takes the text out of it, so both give the same bytes. The sink is drained after a missing
 * row's name or a finding, and Finish must come last.
 */
#include "report/json_report.h"

#include "check/check.h"
#include "text/append_number.h"
#include "text/json_string.h"

namespace lpj {
namespace {

using namespace std::string_view_literals;

// A finding's object up to its "baseline" and closing brace.
void AppendFinding(std::string& out, const TFinding& finding) {
  out += finding.Severity == TCheckSeverity::Error ? "{\"severity\": \"error\""sv : "{\"severity\": \"warning\""sv;
  out += ", \"check\": \""sv;
  // The name goes in unescaped, so a check's name must need no escaping in JSON.
  out += CheckName(finding.Kind);
  out += "\", \"row\": "sv;
  AppendJsonString(out, finding.Row);
  out += ", \"language\": "sv;
  AppendJsonString(out, finding.Language);
  out += ", \"line\": "sv;
  AppendNumber(out, finding.Line);
  out += ", \"column\": "sv;
  AppendNumber(out, finding.Column);
  out += ", \"message\": "sv;
  AppendJsonString(out, finding.Message);
}

}  // namespace

std::string ReportJson(const TReportInput& input) {
  TReportSink kept;
  WriteReportJson(input, kept);
  return std::move(kept.Text);
}

void WriteReportJson(const TReportInput& input, TReportSink& sink) {
  const TConversionResult& result = *input.Result;
  auto number = [](int n) { return std::to_string(n); };
  auto boolean = [](bool b) { return std::string(b ? "true" : "false"); };
  std::string& out = sink.Text;
  out += "{\n";
  out += "  \"project\": " + JsonString(input.ProjectFile) + ",\n";
  out += "  \"dictionary\": " + JsonString(result.OutputFile) + ",\n";
  out += "  \"rows\": {\"written\": " + number(result.RowsWritten) +
         ", \"untranslated\": " + number(result.RowsUntranslated) +
         ", \"duplicates\": " + number(result.RowsDuplicate) +
         ", \"withoutComponentName\": " + number(result.RowsWithoutComponentNames) + "},\n";
  out += "  \"languages\": [";
  for (size_t j = 0; j < result.Languages.size(); ++j) {
    const TLanguageResult& language = result.Languages[j];
    out += j ? ",\n    " : "\n    ";
    // With 12 rows counted and 9 translated, "untranslated" is 3.
    out += "{\"code\": " + JsonString(language.Code) + ", \"name\": " + JsonString(language.Name) +
           ", \"translated\": " + number(language.Translated) +
           ", \"untranslated\": " + number(result.RowsCounted() - language.Translated);
    // A minimum of 0 still counts as set; only a negative one leaves the member out.
    if (input.MinTranslated >= 0) out += ", \"belowMinimum\": " + boolean(input.BelowMinimum(language));
    out += ", \"missing\": [";
    for (size_t i = 0; i < language.Missing.size(); ++i) {
      // The comma hangs on the index, not on what Text holds, as Drain may just have emptied it.
      if (i) out += ", "sv;
      // Missing holds indexes into MissingRows, the one list of names for all languages.
      AppendJsonString(out, result.MissingRows[static_cast<size_t>(language.Missing[i])]);
      sink.Drain();
    }
    out += "]}";
  }
  out += result.Languages.empty() ? "],\n" : "\n  ],\n";
  out += "  \"findings\": [";
  for (size_t i = 0; i < result.Findings.size(); ++i) {
    out += i ? ",\n    "sv : "\n    "sv;
    AppendFinding(out, result.Findings[i]);
    if (input.HasBaseline) out += input.IsKnown(i) ? ", \"baseline\": true"sv : ", \"baseline\": false"sv;
    out += '}';
    sink.Drain();
  }
  out += result.Findings.empty() ? "]\n" : "\n  ]\n";
  out += "}\n";
  // What was added since Text was last handed on would otherwise never reach a file.
  sink.Finish();
}

}  // namespace lpj
