#include "gui/information_request.h"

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

}  // namespace

std::optional<int> AnswerInformationRequest(const std::vector<std::string>& args, std::ostream& out) {
  for (const std::string& arg : args) {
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
  }
  return std::nullopt;
}

}  // namespace lpj
