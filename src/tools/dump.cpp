#include "tools/dump.h"

#include <cstdlib>

#include "text/codepage.h"

namespace lpj {
namespace {

constexpr char kUsage[] = "usage: qdxdump FILE [--json] [--verify] [--native-codepage N]\n";
constexpr char kHelp[] =
    "Shows a QDX dictionary: header, languages, rows and info block.\n"
    "  --json                 print one JSON document instead\n"
    "  --verify               only check the structure: \"OK: ...\" or \"DAMAGED: ...\" (exit 1)\n"
    "  --native-codepage N    the code page of the native texts in a code-page dictionary\n"
    "                         (default: the ANSI code page)\n";

struct TOptions {
  std::string File;
  bool Json = false;
  bool Verify = false;
  int NativeCodePage = 0;
};

// Parses the arguments; on a mistake writes the message and returns false.
bool ParseArguments(const std::vector<std::string>& args, TOptions& options, std::ostream& err, bool& help) {
  auto fail = [&](const std::string& message) {
    err << "qdxdump: " << message << '\n' << kUsage;
    return false;
  };
  bool haveFile = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
      return true;
    }
    if (arg == "--json") {
      options.Json = true;
    } else if (arg == "--verify") {
      options.Verify = true;
    } else if (arg == "--native-codepage" || arg.rfind("--native-codepage=", 0) == 0) {
      std::string value;
      if (arg.size() > 17) {
        value = arg.substr(18);
      } else {
        if (i + 1 == args.size()) return fail("--native-codepage needs a code page number");
        value = args[++i];
      }
      char* end = nullptr;
      long number = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != 0 || number <= 0 || number > 65535)
        return fail("--native-codepage needs a code page number, not '" + value + "'");
      if (!IsCodePageInstalled(static_cast<int>(number)))
        return fail("code page " + value + " is not available");
      options.NativeCodePage = static_cast<int>(number);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return fail("unknown option '" + arg + "'");
    } else if (haveFile) {
      return fail("more than one file given ('" + options.File + "' and '" + arg + "')");
    } else {
      options.File = arg;
      haveFile = true;
    }
  }
  if (!haveFile) return fail("no dictionary file given");
  if (options.Json && options.Verify) return fail("--json and --verify cannot be combined");
  return true;
}

std::string Plural(size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

int RunQdxDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TOptions options;
  bool help = false;
  if (!ParseArguments(args, options, err, help)) return kDumpUsage;
  if (help) {
    out << kUsage << kHelp;
    return kDumpOk;
  }

  std::string bytes;
  try {
    bytes = ReadWholeFile(options.File);
  } catch (const std::runtime_error& error) {
    err << "qdxdump: " << error.what() << '\n';
    return kDumpUsage;
  }
  TQdxDictionary dictionary;
  try {
    dictionary = TQdxDictionary::FromBytes(bytes);
  } catch (const TQdxFormatError& error) {
    if (options.Verify) {
      out << "DAMAGED: " << error.what() << '\n';
    } else {
      err << "qdxdump: " << options.File << " is damaged: " << error.what() << '\n';
    }
    return kDumpDamaged;
  }

  if (options.Verify) {
    out << "OK: " << Plural(dictionary.Languages.size(), "language") << ", "
        << Plural(dictionary.Rows.size(), "row") << '\n';
    return kDumpOk;
  }
  TQdxTextDecoder decoder(dictionary, options.NativeCodePage);
  if (options.Json)
    PrintDictionaryJson(dictionary, decoder, options.File, out);
  else
    PrintDictionaryText(dictionary, decoder, options.File, out);
  for (int codePage : decoder.MissingCodePages())
    err << "qdxdump: code page " << codePage << " is not available; its characters are shown as U+FFFD\n";
  return kDumpOk;
}

}  // namespace lpj
