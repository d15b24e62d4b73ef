/*
 * Writes a run's result as one JSON object: the two paths, the row counts, the languages with
 * their missing rows, and the findings. The text is put together by hand in the sink, so the
 * commas and brackets around each list depend on the index and on whether the list is empty. Texts
 * from the run go through the JSON string helpers, which add the quotes.
 */
#include "report/json_report.h"

#include "check/check.h"
#include "text/json_string.h"

namespace lpj {

std::string ReportJson(const TReportInput& input) {
  TReportSink kept;
  WriteReportJson(input, kept);
  return std::move(kept.Text);
}

void WriteReportJson(const TReportInput& input, TReportSink& sink) {
  // The result is read without a check, so input.Result must be set before the call.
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
    // The separator goes before an entry, so none trails after the last. An empty list closes on
    // its own line as "[]".
    out += j ? ",\n    " : "\n    ";
    out += "{\"code\": " + JsonString(language.Code) + ", \"name\": " + JsonString(language.Name) +
           ", \"translated\": " + number(language.Translated) +
           ", \"untranslated\": " + number(result.RowsCounted() - language.Translated);
    // The member is left out when no minimum was set, so its absence differs from false.
    if (input.MinTranslated >= 0) out += ", \"belowMinimum\": " + boolean(input.BelowMinimum(language));
    out += ", \"missing\": [";
    for (size_t i = 0; i < language.Missing.size(); ++i) {
      if (i) out += ", ";
      // Missing holds indexes into MissingRows, where the row names are kept once for all
      // languages.
      AppendJsonString(out, result.MissingRows[static_cast<size_t>(language.Missing[i])]);
      sink.Drain();
    }
    out += "]}";
  }
  out += result.Languages.empty() ? "],\n" : "\n  ],\n";
  out += "  \"findings\": [";
  for (size_t i = 0; i < result.Findings.size(); ++i) {
    const TFinding& finding = result.Findings[i];
    out += i ? ",\n    " : "\n    ";
    out += finding.Severity == TCheckSeverity::Error ? "{\"severity\": \"error\"" : "{\"severity\": \"warning\"";
    out += ", \"check\": \"";
    // The check's name is put between quotes unescaped, so it must hold no quote or backslash.
    out += CheckName(finding.Kind);
    out += "\", \"row\": ";
    AppendJsonString(out, finding.Row);
    out += ", \"language\": ";
    AppendJsonString(out, finding.Language);
    out += ", \"line\": ";
    out += number(finding.Line);
    out += ", \"column\": ";
    out += number(finding.Column);
    out += ", \"message\": ";
    AppendJsonString(out, finding.Message);
    // IsKnown takes the finding's index, so Findings must keep the order in which the baseline was
    // matched.
    if (input.HasBaseline) out += input.IsKnown(i) ? ", \"baseline\": true" : ", \"baseline\": false";
    out += "}";
    sink.Drain();
  }
  out += result.Findings.empty() ? "]\n" : "\n  ]\n";
  out += "}\n";
  sink.Finish();
}

}  // namespace lpj
