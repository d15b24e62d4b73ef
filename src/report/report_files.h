// The reports of a run as files: the format follows the file's extension.
#pragma once

#include <string>
#include <vector>

#include "report/report_input.h"
#include "report/report_sink.h"

namespace lpj {

enum class TReportFormat { Json, Sarif, Html };

// ".sarif": SARIF; ".html" or ".htm": an HTML page; anything else JSON.
// The extension in any letter case.
TReportFormat ReportFormatOf(const std::string& path);

// Writes the report in the format of `path` to `sink`.
void WriteReport(const std::string& path, const TReportInput& input, TReportSink& sink);

// Writes each report whole (through a temporary file renamed over it),
// once all of them are made and written.
void WriteReports(const std::vector<std::string>& paths, const TReportInput& input);

}  // namespace lpj
