#include "cli/command_line.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/help_text.h"
#include "cli/help.h"
#include "engine/convert.h"
#include "engine/run_files.h"
#include "log/events.h"
#include "report/baseline.h"
#include "report/finding_text.h"
#include "report/report_files.h"
#include "text/line_escape.h"
#include "text/utf.h"

namespace lpj {

namespace {

// Keywords are recognised in any letter case; the file names that follow
// them keep theirs.
bool HasPrefix(const std::string& arg, const char* keyword) {
  size_t n = std::strlen(keyword);
  return arg.size() >= n && strncasecmp(arg.c_str(), keyword, n) == 0;
}

bool Is(const std::string& arg, const char* keyword) { return strcasecmp(arg.c_str(), keyword) == 0; }

bool IsFile(const std::string& name) {
  std::error_code error;
  return !name.empty() && std::filesystem::is_regular_file(name, error);
}

bool ParseCharset(const std::string& value, TCharacterSet& charset) {
  if (Is(value, "unicode")) charset = csUnicode;
  else if (Is(value, "codepage")) charset = csCodePage;
  else if (Is(value, "utf8")) charset = csUtf8;
  else return false;
  return true;
}

// --help and --version in any letter case, like the other keywords.
TInformationRequest RequestOf(std::string arg) {
  for (char& c : arg)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return InformationRequestOf(arg);
}

void PrintEvents(std::ostream& out) {
  for (const TLxLoggedEvent& event : ReadEventXml(EventLog().GetXmlText()))
    out << EventKindName(event.Kind) << ": " << WideToUtf8(event.GeneralDescription) << '\n';
}

// Each new finding as "<project>:<line>:<column>: error: <row> [<code>]: <message>",
// the project's texts escaped to stay on their line. Standard error writes
// at once what it is given, so the lines are gathered and written some
// 64 KiB at a time.
void PrintFindings(const TReportInput& report, std::ostream& err) {
  std::string lines;
  const std::vector<TFinding>& findings = report.Result->Findings;
  for (size_t i = 0; i < findings.size(); ++i) {
    if (report.IsKnown(i)) continue;
    lines.append(FindingLine(report.ProjectFile, findings[i])).append("\n");
    if (lines.size() >= 64 * 1024) {
      err << lines;
      lines.clear();
    }
  }
  err << lines;
}

// "lpj2qdxbuild: error: <code>: <T> of <R> rows translated (<P>%), below <M>%"
// for each language below the minimum share; returns how many.
int PrintBelowMinimum(const TReportInput& report, std::ostream& err) {
  int below = 0;
  for (const TLanguageResult& language : report.Result->Languages) {
    if (!report.BelowMinimum(language)) continue;
    ++below;
    err << "lpj2qdxbuild: error: " << EscapeForLine(language.Code) << ": "
        << TranslatedShare(language.Translated, report.Result->RowsCounted(), " rows translated") << ", below "
        << report.MinTranslated << "%\n";
  }
  return below;
}

// The new findings counted; languages below the minimum share are errors.
TFindingSummary Summarize(const TReportInput& report, int belowMinimum) {
  TFindingSummary summary;
  summary.Checked = report.Result->CheckedTranslations;
  summary.HasBaseline = report.HasBaseline;
  summary.Errors = belowMinimum;
  const std::vector<TFinding>& findings = report.Result->Findings;
  for (size_t i = 0; i < findings.size(); ++i) {
    if (report.IsKnown(i)) ++summary.Known;
    else ++(findings[i].Severity == TCheckSeverity::Error ? summary.Errors : summary.Warnings);
  }
  return summary;
}

// One line per project language: "<code>: <T> of <R> rows translated (<P>%)",
// R counting the rows written and those skipped as untranslated.
void PrintStatistics(const TConversionResult& result, std::ostream& out) {
  for (const TLanguageResult& language : result.Languages)
    out << language.Code << ": " << TranslatedShare(language.Translated, result.RowsCounted(), " rows translated")
        << '\n';
}

// An integer from 0 to 100, digits only.
bool ParsePercent(const std::string& text, int& percent) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const int value = std::stoi(text);
  if (value > 100) return false;
  percent = value;
  return true;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Every answer but the version starts with the banner.
  bool bannerShown = false;
  auto say = [&]() -> std::ostream& {
    if (!bannerShown) PrintBanner(out);
    bannerShown = true;
    return out;
  };
  if (args.empty()) {
    PrintUsage(say());
    return kExitOk;
  }
  TConversionRequest request;
  bool verbose = false, fileSeen = false, dropBroken = false;
  std::vector<std::string> reportFiles;
  std::string baselineFile;
  int minTranslated = -1;
  auto unrecognised = [&](const std::string& arg) {
    err << "lpj2qdxbuild: unrecognised argument '" << arg << "'\n";
    PrintUsage(say());
    return kExitUsage;
  };
  for (const std::string& arg : args) {
    if (HasPrefix(arg, "-file:")) {
      request.ProjectFile = arg.substr(6);
      if (!IsFile(request.ProjectFile)) {
        say() << "File " << request.ProjectFile << " not found.\n";
        return kExitFileMissing;
      }
      fileSeen = true;
    } else if (HasPrefix(arg, "-drc:")) {
      request.DrcFile = arg.substr(5);
      if (!IsFile(request.DrcFile)) {
        say() << "File " << request.DrcFile << " not found.\n";
        return kExitFileMissing;
      }
    } else if (Is(arg, "-flat")) {
      request.ContextSensitive = false;
    } else if (Is(arg, "-preprocess")) {
      request.Preprocess = true;
    } else if (Is(arg, "-verbose")) {
      verbose = true;
    } else if (Is(arg, "-check")) {
      request.Check = true;
      request.Checks = TCheckSelection::All();
    } else if (HasPrefix(arg, "-check:")) {
      if (!ParseCheckSelection(std::string_view(arg).substr(7), request.Checks)) return unrecognised(arg);
      request.Check = true;
    } else if (Is(arg, "-drop-broken")) {
      dropBroken = true;
    } else if (HasPrefix(arg, "-baseline:") && arg.size() > 10) {
      baselineFile = arg.substr(10);
    } else if (HasPrefix(arg, "-min-translated:")) {
      if (!ParsePercent(arg.substr(16), minTranslated)) return unrecognised(arg);
    } else if (HasPrefix(arg, "-report:") && arg.size() > 8) {
      reportFiles.push_back(arg.substr(8));
    } else if (HasPrefix(arg, "-out:") && arg.size() > 5) {
      request.OutputFile = arg.substr(5);
    } else if (HasPrefix(arg, "-charset:")) {
      if (!ParseCharset(arg.substr(9), request.CharacterSet)) return unrecognised(arg);
    } else if (TInformationRequest asked = RequestOf(arg); asked != TInformationRequest::None) {
      if (asked == TInformationRequest::Help)
        PrintHelp(out);
      else
        out << VersionLine("lpj2qdxbuild") << '\n';
      return kExitOk;
    } else {
      return unrecognised(arg);
    }
  }
  // -baseline: and -drop-broken judge findings: without a check option
  // there are none.
  for (const std::string& arg : args)
    if (!request.Check && (HasPrefix(arg, "-baseline:") || Is(arg, "-drop-broken"))) return unrecognised(arg);
  request.DropBroken = dropBroken;
  if (!fileSeen) {
    PrintUsage(say());
    return kExitUsage;
  }
  // Nothing is written unless every output can be, none lands on an input,
  // and the baseline can be read.
  CheckRunFiles(request, reportFiles, baselineFile);
  TReportInput report;
  report.ProjectFile = request.ProjectFile;
  report.MinTranslated = minTranslated;
  if (request.Check) report.ChecksRun = request.Checks.Kinds();
  std::optional<TBaseline> baseline;
  if (!baselineFile.empty()) baseline.emplace(TBaseline::FromFile(baselineFile));
  say();
  TConversionResult result = Convert(request, nullptr);
  report.Result = &result;
  if (baseline) {
    report.HasBaseline = true;
    report.Known = baseline->Known(result.Findings);
  }
  if (request.Check) PrintFindings(report, err);
  const int belowMinimum = PrintBelowMinimum(report, err);
  const TFindingSummary summary = Summarize(report, belowMinimum);
  if (request.Check) err << SummaryLine(summary) << '\n';
  if (verbose) {
    PrintEvents(out);
    PrintStatistics(result, out);
  }
  if (result.Posted) WriteReports(reportFiles, report);
  return summary.Errors > 0 ? kExitCheckErrors : kExitOk;
}

}  // namespace lpj
