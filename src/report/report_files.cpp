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

namespace {

// A report's parts go to the temporary file of its replacement as they are
// made.
class TFileSink : public TReportSink {
 public:
  explicit TFileSink(TFileReplacement& file) : file_(file) {}

 protected:
  void HandOn() override {
    file_.Append(Text);
    Text.clear();
  }

 private:
  TFileReplacement& file_;
};

}  // namespace

void WriteReport(const std::string& path, const TReportInput& input, TReportSink& sink) {
  switch (ReportFormatOf(path)) {
    case TReportFormat::Sarif: return WriteReportSarif(input, std::filesystem::current_path().string(), sink);
    case TReportFormat::Html: return WriteReportHtml(input, sink);
    case TReportFormat::Json: break;
  }
  WriteReportJson(input, sink);
}

void WriteReports(const std::vector<std::string>& paths, const TReportInput& input) {
  // Every report is made and written under a temporary name first, a part
  // at a time; only then are they put in place. A report that cannot be
  // made or written leaves the others unwritten too.
  std::vector<TFileReplacement> written;
  written.reserve(paths.size());
  for (const std::string& path : paths) {
    TFileReplacement& file = written.emplace_back(path);
    TFileSink sink(file);
    WriteReport(path, input, sink);
    file.Finish();
  }
  for (TFileReplacement& report : written) report.Post();
}

}  // namespace lpj
