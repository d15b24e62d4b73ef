// The run's report as one HTML page, for people: what the conversion wrote,
// each language's progress as a bar, and the checks' findings in a table.
#pragma once

#include <string>

#include "report/report_input.h"
#include "report/report_sink.h"

namespace lpj {

// A self-contained UTF-8 page: it loads nothing (no script, style sheet,
// font or image; its style is one <style> element of its own) and reads the
// same without script and on paper. It names the project and the
// dictionary, the rows written and skipped, shows one bar per language with
// "T of R (P%)" (P rounded down; no share when R is 0) and marks a language
// below the input's MinTranslated, lists the checks that ran and the
// findings (with a baseline, each marked known or new). Every text of the
// project is shown as HtmlText shows it. input.Result must be set.
std::string ReportHtml(const TReportInput& input);
// The same, written to `sink` as it is made (then Finish).
void WriteReportHtml(const TReportInput& input, TReportSink& sink);

}  // namespace lpj
