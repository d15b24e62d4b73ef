#include "cli/command_line.h"

#include <strings.h>

#include <cstring>
#include <filesystem>

#include "engine/convert.h"
#include "log/events.h"
#include "text/utf.h"

namespace lpj {

const char kUsageLine[] = "Usage: lpj2qdxBuild.exe -file:filename [-drc:drcfilename] [-flat] [-preprocess]";

namespace {

constexpr char kOptionsLine[] =
    "Options of lpj2qdxbuild: -charset:unicode|codepage|utf8 (default unicode), -out:file, -verbose";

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

void PrintUsage(std::ostream& out) { out << kUsageLine << '\n' << kOptionsLine << '\n'; }

void PrintEvents(std::ostream& out) {
  for (const TLxLoggedEvent& event : ReadEventXml(EventLog().GetXmlText()))
    out << EventKindName(event.Kind) << ": " << WideToUtf8(event.GeneralDescription) << '\n';
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out) {
  out << "lpj2qdxbuild " LPJ2QDX_VERSION " - converts Lexora projects (.lpj) into QDX dictionaries\n";
  if (args.empty()) {
    PrintUsage(out);
    return kExitOk;
  }
  TConversionRequest request;
  bool verbose = false, fileSeen = false;
  for (const std::string& arg : args) {
    if (HasPrefix(arg, "-file:")) {
      request.ProjectFile = arg.substr(6);
      if (!IsFile(request.ProjectFile)) {
        out << "File " << request.ProjectFile << " not found.\n";
        return kExitFileMissing;
      }
      fileSeen = true;
    } else if (HasPrefix(arg, "-drc:")) {
      request.DrcFile = arg.substr(5);
      if (!IsFile(request.DrcFile)) {
        out << "File " << request.DrcFile << " not found.\n";
        return kExitFileMissing;
      }
    } else if (Is(arg, "-flat")) {
      request.ContextSensitive = false;
    } else if (Is(arg, "-preprocess")) {
      request.Preprocess = true;
    } else if (Is(arg, "-verbose")) {
      verbose = true;
    } else if (HasPrefix(arg, "-out:") && arg.size() > 5) {
      request.OutputFile = arg.substr(5);
    } else if (!(HasPrefix(arg, "-charset:") && ParseCharset(arg.substr(9), request.CharacterSet))) {
      PrintUsage(out);
      return kExitUsage;
    }
  }
  if (!fileSeen) {
    PrintUsage(out);
    return kExitUsage;
  }
  Convert(request, nullptr);
  if (verbose) PrintEvents(out);
  return kExitOk;
}

}  // namespace lpj
