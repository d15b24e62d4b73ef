// What every program prints about itself: --help and --version.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace lpj {

// An argument that asks a program to describe itself and end.
enum class TInformationRequest { None, Help, Version };

// --help, -help, -h and -? ask for the help; --version and -version for the
// version. The spelling must match exactly (a program whose keywords are
// case-blind lowers the argument first).
TInformationRequest InformationRequestOf(std::string_view arg);

// "<program> <version>", the whole answer to --version.
std::string VersionLine(std::string_view program);

// One line of an option table: the option as typed and what it does. A
// description may hold line breaks; its further lines are indented like the
// first.
struct THelpOption {
  std::string_view Syntax;
  std::string_view Text;
};

// The table, two spaces in, descriptions in one column after the widest
// option.
void PrintOptionTable(std::span<const THelpOption> options, std::ostream& out);

// The two options every program has, for the end of its table.
extern const THelpOption kHelpOption;
extern const THelpOption kVersionOption;

}  // namespace lpj
