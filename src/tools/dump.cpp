/*
 * Turns a qdxdump command line into help, a version line, a comparison, a structure check or a
 * full listing. ParseArguments settles which options and how many files may go together, so the
 * later steps index TOptions::Files without testing it again. A file then passes from raw bytes to
 * a TQdxDictionary, and a TQdxTextDecoder built on it serves the printers. The decoder notes
 * missing code pages while it converts, so it has to be asked for them after printing. Results,
 * including the verdict of --verify, go to `out` and complaints to `err`.
 */
#include "tools/dump.h"

#include <cstdlib>
#include <optional>

#include "app/help_text.h"
#include "text/codepage.h"
#include "tools/diff.h"

namespace lpj {
namespace {

// Shown in the help and again after each mistake in the arguments.
constexpr char kUsage[] =
    "usage: qdxdump FILE [--json] [--verify] [--native-codepage N]\n"
    "       qdxdump --diff OLD NEW [--json] [--native-codepage N]\n";

// Only the help text reads this table. ParseArguments compares the option names itself, so a new
// option has to be added in both places.
const THelpOption kOptions[] = {
    {"--json", "print one JSON document instead"},
    {"--verify", "only check the structure: \"OK: ...\" or\n"
                 "\"DAMAGED: ...\" (exit 1)"},
    {"--diff OLD NEW", "what changed from OLD to NEW: header, languages,\n"
                       "rows, translations, info block (exit 0 without\n"
                       "difference, 1 with, 2 for a file that cannot be\n"
                       "read or is damaged)"},
    {"--native-codepage N", "the code page of the native texts of a code-page\n"
                            "dictionary (default: the ANSI code page)"},
    kHelpOption,
    kVersionOption,
};

void PrintHelp(std::ostream& out) {
  out << "qdxdump " LPJ2QDX_VERSION " - shows, checks and compares QDX dictionaries\n" << kUsage
      << "\nShows a QDX dictionary: header, languages, rows and info block.\n";
  PrintOptionTable(kOptions, out);
}

// Files keeps the order of the command line, which makes entry 0 OLD and entry 1 NEW for --diff.
// NativeCodePage stays 0 when the option is not given, and the decoder takes 0 as the ANSI code
// page.
struct TOptions {
  std::vector<std::string> Files;
  bool Json = false;
  bool Verify = false;
  bool Diff = false;
  int NativeCodePage = 0;
  TInformationRequest Asked = TInformationRequest::None;
};

// Parses the arguments; on a mistake writes the message and returns false.
bool ParseArguments(const std::vector<std::string>& args, TOptions& options, std::ostream& err) {
  // Returns false so that a check can report its mistake and leave in one statement.
  auto fail = [&](const std::string& message) {
    err << "qdxdump: " << message << '\n' << kUsage;
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A request for help or the version ends parsing at once: later arguments are not looked at
    // and the file count is not checked. A mistake that stands before it is still reported.
    if ((options.Asked = InformationRequestOf(arg)) != TInformationRequest::None) return true;
    if (arg == "--json") {
      options.Json = true;
    } else if (arg == "--verify") {
      options.Verify = true;
    } else if (arg == "--diff") {
      options.Diff = true;
    } else if (arg == "--native-codepage" || arg.rfind("--native-codepage=", 0) == 0) {
      std::string value;
      // The option name has 17 characters, so a longer argument is the form with "=" and its value
      // starts at 18. In "--native-codepage=1252" that is "1252"; with nothing after the "=" the
      // value is empty and is refused below.
      if (arg.size() > 17) {
        value = arg.substr(18);
      } else {
        if (i + 1 == args.size()) return fail("--native-codepage needs a code page number");
        // Moving i forward consumes the value, which would otherwise be taken for a file name in
        // the next round.
        value = args[++i];
      }
      char* end = nullptr;
      // strtol stops at the first character that does not belong to the number, so "12x" leaves
      // *end nonzero. A number too large for long comes back as LONG_MAX and fails the upper
      // limit. 0 is refused as well and so keeps its meaning of "not given".
      long number = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != 0 || number <= 0 || number > 65535)
        return fail("--native-codepage needs a code page number, not '" + value + "'");
      if (!IsCodePageInstalled(static_cast<int>(number)))
        return fail("code page " + value + " is not available");
      options.NativeCodePage = static_cast<int>(number);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return fail("unknown option '" + arg + "'");
    } else {
      // A lone "-" also ends up here and counts as an ordinary file name.
      options.Files.push_back(arg);
    }
  }
  const std::vector<std::string>& files = options.Files;
  // The combinations are checked after the loop, so options and files may come in any order.
  if (options.Diff) {
    if (files.size() != 2) return fail("--diff needs two dictionary files, OLD and NEW");
    if (options.Verify) return fail("--diff and --verify cannot be combined");
    return true;
  }
  if (files.empty()) return fail("no dictionary file given");
  if (files.size() > 1) return fail("more than one file given ('" + files[0] + "' and '" + files[1] + "')");
  if (options.Json && options.Verify) return fail("--json and --verify cannot be combined");
  return true;
}

std::string Plural(size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The file's bytes, or nothing after saying on `err` why they cannot be read.
std::optional<std::string> ReadBytes(const std::string& file, std::ostream& err) {
  try {
    // Only std::runtime_error becomes a message here; other exceptions travel up to the caller.
    return ReadWholeFile(file);
  } catch (const std::runtime_error& error) {
    err << "qdxdump: " << error.what() << '\n';
    return std::nullopt;
  }
}

void ReportMissingCodePages(const TQdxTextDecoder& decoder, std::ostream& err) {
  for (int codePage : decoder.MissingCodePages())
    err << "qdxdump: code page " << codePage << " is not available; its characters are shown as U+FFFD\n";
}

int RunDiff(const TOptions& options, std::ostream& out, std::ostream& err) {
  // Both files are read, so that every one that is unreadable or damaged is named.
  TQdxDictionary dictionaries[2];
  bool readable = true;
  for (size_t i = 0; i < 2; ++i) {
    const std::string& file = options.Files[i];
    std::optional<std::string> bytes = ReadBytes(file, err);
    if (!bytes) {
      readable = false;
      continue;
    }
    try {
      dictionaries[i] = TQdxDictionary::FromBytes(*bytes);
    } catch (const TQdxFormatError& error) {
      err << "qdxdump: " << file << " is damaged: " << error.what() << '\n';
      readable = false;
    }
  }
  // A slot that failed holds no usable content, and comparing it would report the other file's
  // rows as added or removed.
  if (!readable) return kDiffTrouble;

  // Each file has its own decoder because the code pages of translations come from the languages
  // of its own dictionary.
  TQdxTextDecoder before(dictionaries[0], options.NativeCodePage), after(dictionaries[1], options.NativeCodePage);
  std::vector<TQdxDifference> differences = CompareDictionaries({dictionaries[0], before}, {dictionaries[1], after});
  if (options.Json)
    PrintDifferencesJson(differences, options.Files[0], options.Files[1], out);
  else
    PrintDifferencesText(differences, out);
  // A code page missing for both files is named twice, once for each decoder.
  ReportMissingCodePages(before, err);
  ReportMissingCodePages(after, err);
  return differences.empty() ? kDiffSame : kDiffDifferent;
}

}  // namespace

int RunQdxDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TOptions options;
  if (!ParseArguments(args, options, err)) return kDumpUsage;
  // Help and version are answered before Files is used, since the list may still be empty for
  // them.
  if (options.Asked == TInformationRequest::Help) {
    PrintHelp(out);
    return kDumpOk;
  }
  if (options.Asked == TInformationRequest::Version) {
    out << VersionLine("qdxdump") << '\n';
    return kDumpOk;
  }
  if (options.Diff) return RunDiff(options, out, err);

  const std::string& file = options.Files[0];
  std::optional<std::string> bytes = ReadBytes(file, err);
  if (!bytes) return kDumpUsage;
  TQdxDictionary dictionary;
  try {
    dictionary = TQdxDictionary::FromBytes(*bytes);
  } catch (const TQdxFormatError& error) {
    // With --verify the damage is the requested answer and goes to `out`; otherwise it is an error
    // message. The exit code is the same for both.
    if (options.Verify) {
      out << "DAMAGED: " << error.what() << '\n';
    } else {
      err << "qdxdump: " << file << " is damaged: " << error.what() << '\n';
    }
    return kDumpDamaged;
  }

  // Parsing without an exception is the whole check, so no decoder is built and no text is
  // converted.
  if (options.Verify) {
    out << "OK: " << Plural(dictionary.Languages.size(), "language") << ", "
        << Plural(dictionary.Rows.size(), "row") << '\n';
    return kDumpOk;
  }
  TQdxTextDecoder decoder(dictionary, options.NativeCodePage);
  if (options.Json)
    PrintDictionaryJson(dictionary, decoder, file, out);
  else
    PrintDictionaryText(dictionary, decoder, file, out);
  ReportMissingCodePages(decoder, err);
  return kDumpOk;
}

}  // namespace lpj
