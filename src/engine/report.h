// The run's report: a JSON document of what a conversion wrote and what the
// checks found, for build servers and other tools.
#pragma once

#include <string>

#include "engine/result.h"

namespace lpj {

// The errors and warnings among the findings.
struct TFindingCounts {
  int Errors = 0;
  int Warnings = 0;
};
TFindingCounts CountFindings(const TConversionResult& result);

// The report of a conversion of `projectFile` (named as given), UTF-8:
// {"project", "dictionary", "rows": {"written", "untranslated",
// "duplicates", "withoutComponentName"}, "languages": [{"code", "name",
// "translated", "untranslated", "missing": [row names]}], "findings":
// [{"severity", "check", "row", "language", "line", "column", "message"}]}.
// A language's "untranslated" counts the rows it is missing of those
// written and those skipped as untranslated; "missing" names them.
std::string ReportJson(const std::string& projectFile, const TConversionResult& result);

// The findings as events for the desktop program's log: a Warning event
// "<row> [<code>] line <line>: <message>" each, then an Info event
// "Checked <N> translations: <E> errors, <W> warnings".
void LogFindings(const TConversionResult& result);

// A text as a JSON string, quotes included. Ill-formed UTF-8 becomes U+FFFD;
// control characters, quotes and backslashes are escaped.
std::string JsonString(const std::string& text);

}  // namespace lpj
