// --help and --version of the desktop program, answered on standard output
// before the QApplication exists, so that they need no display.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lpj {

// When one of `args` (without the program name) asks for the help or the
// version: prints the answer and returns the exit code (0). Otherwise
// prints nothing and returns nothing; the window opens.
std::optional<int> AnswerInformationRequest(const std::vector<std::string>& args, std::ostream& out);

}  // namespace lpj
