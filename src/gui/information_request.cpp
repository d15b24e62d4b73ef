/*
 * Scans the command line once, before any window exists, and yields an exit code or nothing. Each
 * argument is first tested as a help or version request, then as a plain word, then against the
 * tables of Qt's options; the scan stops at the first answer or error.
 */
#include "gui/information_request.h"

#include <set>

#include "app/help_text.h"

namespace lpj {
namespace {

const THelpOption kOptions[] = {
    {"PROJECT", "the project file (.lpj) to fill in as the LPJ-file name"},
    kHelpOption,
    kVersionOption,
};

void PrintHelp(std::ostream& out) {
  out << "lpj2qdx " LPJ2QDX_VERSION " - converts Lexora projects (.lpj) into QDX dictionaries\n"
         "Usage: lpj2qdx [PROJECT]\n\n";
  PrintOptionTable(kOptions, out);
  out << "\nIn the window you choose the DRC file, the character set, the table's\n"
         "format and the pre-processing, and write the dictionary under a progress\n"
         "dialog. Qt's own options (-platform NAME, -style NAME, ...) work as well.\n";
}

// Qt's own options (QApplication takes them out of the arguments), with a
// value after them or without one; "--name" is taken as "-name" and
// "-name=value" as "-name value".
bool IsQtOption(std::string arg, bool& takesValue) {
  static const std::set<std::string> withValue = {
      "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
      "-qwindowtitle", "-session", "-style", "-stylesheet", "-display", "-geometry", "-title", "-name",
      "-qmljsdebugger", "-dialogs", "-fontengine"};
  static const std::set<std::string> alone = {"-widgetcount", "-reverse", "-nograb", "-dograb", "-sync"};
  if (arg.rfind("--", 0) == 0) arg.erase(0, 1);
  const size_t equals = arg.find('=');
  // Only the bare form takes the next argument: "-style" does, while "-style=fusion" already
  // carries its value.
  takesValue = equals == std::string::npos && withValue.count(arg) > 0;
  // Without '=', substr gets npos and keeps the whole argument. Options without a value are looked
  // up whole, so "-reverse=1" is refused.
  return withValue.count(arg.substr(0, equals)) > 0 || alone.count(arg) > 0;
}

}  // namespace

std::optional<int> AnswerInformationRequest(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    switch (InformationRequestOf(arg)) {
      case TInformationRequest::Help:
        PrintHelp(out);
        return 0;
      case TInformationRequest::Version:
        out << VersionLine("lpj2qdx") << '\n';
        return 0;
      case TInformationRequest::None:
        break;
    }
    // An empty argument or a lone "-" also passes here as a plain word.
    if (arg.size() < 2 || arg[0] != '-') continue;  // the project
    bool takesValue = false;
    if (!IsQtOption(arg, takesValue)) {
      err << "lpj2qdx: unrecognised argument '" << arg << "'\nTry 'lpj2qdx --help' for more information.\n";
      return 1;
    }
    // Steps over the value, so in "-title --help" the second word is not answered as a help
    // request. When the option comes last, the index just passes the end and the loop stops.
    if (takesValue) ++i;
  }
  return std::nullopt;
}

}  // namespace lpj
