#include "cli/command_line.h"

#include <strings.h>

#include <cstring>
#include <filesystem>

#include "app/help_text.h"
#include "cli/help.h"
#include "engine/convert.h"
#include "engine/report.h"
#include "engine/run_files.h"
#include "log/events.h"
#include "qdx/replace_file.h"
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

// Each finding as "<project>:<line>:<column>: error: <row> [<code>]: <message>",
// the project's texts escaped to stay on their line, then the summary line.
// Standard error writes at once what it is given, so the lines are
// gathered and written some 64 KiB at a time.
void PrintFindings(const std::string& project, const TConversionResult& result, std::ostream& err) {
  std::string lines;
  for (const TFinding& f : result.Findings) {
    lines.append(project).append(":").append(std::to_string(f.Line)).append(":").append(std::to_string(f.Column));
    lines.append(f.Severity == TCheckSeverity::Error ? ": error: " : ": warning: ");
    lines.append(EscapeForLine(f.Row)).append(" [").append(EscapeForLine(f.Language)).append("]: ");
    lines.append(EscapeForLine(f.Message)).append("\n");
    if (lines.size() >= 64 * 1024) {
      err << lines;
      lines.clear();
    }
  }
  err << lines;
  TFindingCounts counts = CountFindings(result);
  err << "lpj2qdxbuild: checked " << result.CheckedTranslations << " translations: " << counts.Errors
      << " errors, " << counts.Warnings << " warnings\n";
}

// One line per project language: "<code>: <T> of <R> rows translated (<P>%)",
// R counting the rows written and those skipped as untranslated.
void PrintStatistics(const TConversionResult& result, std::ostream& out) {
  const int rows = result.RowsCounted();
  for (const TLanguageResult& language : result.Languages) {
    out << language.Code << ": " << language.Translated << " of " << rows << " rows translated";
    if (rows > 0) out << " (" << static_cast<long long>(language.Translated) * 100 / rows << "%)";
    out << '\n';
  }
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
  bool verbose = false, fileSeen = false;
  std::string reportFile;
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
    } else if (HasPrefix(arg, "-report:") && arg.size() > 8) {
      reportFile = arg.substr(8);
    } else if (HasPrefix(arg, "-out:") && arg.size() > 5) {
      request.OutputFile = arg.substr(5);
    } else if (HasPrefix(arg, "-charset:")) {
      if (!ParseCharset(arg.substr(9), request.CharacterSet)) {
        err << "lpj2qdxbuild: unrecognised argument '" << arg << "'\n";
        PrintUsage(say());
        return kExitUsage;
      }
    } else if (TInformationRequest asked = RequestOf(arg); asked != TInformationRequest::None) {
      if (asked == TInformationRequest::Help)
        PrintHelp(out);
      else
        out << VersionLine("lpj2qdxbuild") << '\n';
      return kExitOk;
    } else {
      err << "lpj2qdxbuild: unrecognised argument '" << arg << "'\n";
      PrintUsage(say());
      return kExitUsage;
    }
  }
  if (!fileSeen) {
    PrintUsage(say());
    return kExitUsage;
  }
  // Nothing is written unless every output can be, and none lands on an input.
  CheckRunFiles(request, reportFile.empty() ? std::vector<std::string>{} : std::vector<std::string>{reportFile});
  say();
  TConversionResult result = Convert(request, nullptr);
  if (request.Check) PrintFindings(request.ProjectFile, result, err);
  if (verbose) {
    PrintEvents(out);
    PrintStatistics(result, out);
  }
  if (!reportFile.empty() && result.Posted) ReplaceFile(reportFile, ReportJson(request.ProjectFile, result));
  return request.Check && CountFindings(result).Errors > 0 ? kExitCheckErrors : kExitOk;
}

}  // namespace lpj
