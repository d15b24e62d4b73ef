#include "report/report_files.h"

#include <strings.h>

#include <filesystem>

#include "qdx/replace_file.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/sarif_report.h"

namespace lpj {

TReportFormat ReportFormatOf(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (strcasecmp(extension.c_str(), ".sarif") == 0) return TReportFormat::Sarif;
  if (strcasecmp(extension.c_str(), ".html") == 0 || strcasecmp(extension.c_str(), ".htm") == 0)
    return TReportFormat::Html;
  return TReportFormat::Json;
}

std::string ReportText(const std::string& path, const TReportInput& input) {
  switch (ReportFormatOf(path)) {
    case TReportFormat::Sarif: return ReportSarif(input, std::filesystem::current_path().string());
    case TReportFormat::Html: return ReportHtml(input);
    case TReportFormat::Json: break;
  }
  return ReportJson(input);
}

void WriteReports(const std::vector<std::string>& paths, const TReportInput& input) {
  // Every report is made and written under a temporary name first, one text
  // in memory at a time; only then are they put in place. A report that
  // cannot be made or written leaves the others unwritten too.
  std::vector<TFileReplacement> written;
  written.reserve(paths.size());
  for (const std::string& path : paths) {
    const std::string text = ReportText(path, input);
    written.emplace_back(path).Write(text);
  }
  for (TFileReplacement& report : written) report.Post();
}

}  // namespace lpj
