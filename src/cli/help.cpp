/*
 * Streams the program's fixed texts: a version banner, two usage lines and the --help page.
 * PrintHelp calls PrintBanner and PrintUsage before it prints the option table, so a change to
 * either shows up in --help as well. No state is kept and no argument is parsed here, so a new
 * option or exit code has to be added to these texts by hand.
 */
#include "cli/help.h"

#include "app/help_text.h"

namespace lpj {

// The extern declaration in help.h gives this array external linkage; without that include, const
// would make it private to its translation unit.
const char kUsageLine[] = "Usage: lpj2qdxBuild.exe -file:filename [-drc:drcfilename] [-flat] [-preprocess]";

namespace {

// Adjacent literals are joined without a gap, so a piece that is followed by another ends with its
// own space. An option named here has a second entry in kOptions.
constexpr char kOptionsLine[] =
    "Options of lpj2qdxbuild: -charset:unicode|codepage|utf8 (default unicode), -out:file, -verbose, "
    "-check[:names], -drop-broken, -baseline:report.json, -min-translated:P, -report:file";

// One line per option, in the order of the usage lines.
const THelpOption kOptions[] = {
    {"-file:FILE", "the project (.lpj) to convert; required"},
    {"-drc:FILE", "the DRC file; resource strings get its ids"},
    {"-flat", "a flat table, without context strings"},
    {"-preprocess", "join the lines of multiline string properties"},
    {"-charset:unicode|codepage|utf8", "texts as UTF-16 (the default), in the code page\n"
                                       "of each language, or as UTF-8"},
    {"-out:FILE", "write the dictionary to FILE (relative to the current folder)\n"
                  "instead of beside the project"},
    {"-verbose", "print the run's events after the conversion, and per\n"
                 "language how many written rows are translated"},
    {"-check", "check the translations; the findings go to standard\n"
               "error, and an error gives exit code 4"},
    {"-check:NAMES", "run only the named checks (comma-separated): placeholders,\n"
                     "accelerator, whitespace, punctuation, lines, codepage, language"},
    {"-drop-broken", "with a check option: write a translation whose placeholders\n"
                     "differ as empty (the native text shows); a warning, not an error"},
    {"-baseline:FILE", "with a check option: findings of the JSON report FILE are\n"
                       "known; only new ones are written and give exit code 4"},
    {"-min-translated:P", "a language less than P% translated (0-100) is an error"},
    {"-report:FILE", "write a report of the run to FILE: SARIF 2.1.0 for .sarif,\n"
                     "an HTML page for .html or .htm, else JSON; may be repeated"},
    kHelpOption,
    kVersionOption,
};

}  // namespace

// LPJ2QDX_VERSION is pasted between two literals by the compiler, so it must expand to a string
// literal, not to a number.
void PrintBanner(std::ostream& out) {
  out << "lpj2qdxbuild " LPJ2QDX_VERSION " - converts Lexora projects (.lpj) into QDX dictionaries\n";
}

void PrintUsage(std::ostream& out) { out << kUsageLine << '\n' << kOptionsLine << '\n'; }

// The exit codes are spelled out in the text rather than taken from the kExit constants, so
// renumbering one means editing both.
void PrintHelp(std::ostream& out) {
  PrintBanner(out);
  PrintUsage(out);
  out << '\n';
  PrintOptionTable(kOptions, out);
  out << "\nOptions are recognised in any letter case, file names keep theirs. A later -file:,\n"
         "-drc:, -charset:, -out:, -check, -baseline: or -min-translated: replaces an\n"
         "earlier one; each -report: writes a report.\n"
         "\nExit codes: 0 the dictionary was written (or no argument was given), 1 an\n"
         "unrecognised argument or no -file:, 2 a named file does not exist, 3 the\n"
         "conversion failed (the reason is on standard error), 4 -check found a new error\n"
         "or a language is below -min-translated: (the dictionary was written all the same).\n";
}

}  // namespace lpj
