// The JSON report of a run, for build servers and other tools; a later run
// reads it back as its baseline.
#pragma once

#include <string>

#include "report/report_input.h"
#include "report/report_sink.h"

namespace lpj {

// UTF-8: {"project", "dictionary", "rows": {"written", "untranslated",
// "duplicates", "withoutComponentName"}, "languages": [{"code", "name",
// "translated", "untranslated", "missing": [row names]}], "findings":
// [{"severity", "check", "row", "language", "line", "column", "message"}]}.
// A language's "untranslated" counts the rows it is missing of those
// written and those skipped as untranslated; "missing" names them. With a
// baseline each finding also has "baseline": true|false; with a minimum
// share each language has "belowMinimum": true|false.
std::string ReportJson(const TReportInput& input);
// The same, written to `sink` as it is made (then Finish).
void WriteReportJson(const TReportInput& input, TReportSink& sink);

}  // namespace lpj
