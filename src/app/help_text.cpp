/*
 * Recognizes the help and version arguments and formats the answers, laying out the option table
 * in two passes: one finds the widest syntax, the next pads each row to it.
 */
#include "app/help_text.h"

#include <algorithm>

namespace lpj {

const THelpOption kHelpOption{"--help, -help, -h, -?", "print this help and end"};
const THelpOption kVersionOption{"--version, -version", "print the name and version and end"};

TInformationRequest InformationRequestOf(std::string_view arg) {
  if (arg == "--help" || arg == "-help" || arg == "-h" || arg == "-?") return TInformationRequest::Help;
  if (arg == "--version" || arg == "-version") return TInformationRequest::Version;
  return TInformationRequest::None;
}

// The macro must be a string literal, since the compiler joins it to the space.
std::string VersionLine(std::string_view program) { return std::string(program) + " " LPJ2QDX_VERSION; }

void PrintOptionTable(std::span<const THelpOption> options, std::ostream& out) {
  size_t width = 0;
  for (const THelpOption& option : options) width = std::max(width, option.Syntax.size());
  // Margin, widest syntax and gap: a width of 10 indents further lines by 14.
  const std::string indent(2 + width + 2, ' ');
  for (const THelpOption& option : options) {
    out << "  " << option.Syntax << std::string(width - option.Syntax.size() + 2, ' ');
    std::string_view text = option.Text;
    // Prints the lines that end in a break; what follows the last one is printed after the loop.
    for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1))
      out << text.substr(0, end) << '\n' << indent;
    out << text << '\n';
  }
}

}  // namespace lpj
