// --help and --version of the desktop program, answered on standard output
// before the QApplication exists, so that they need no display.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lpj {

// Reads `args` (without the program name) from left to right, as the other
// programs do: the first that asks for the help or the version is answered
// on `out` (exit code 0); an option that is neither ours nor Qt's before it
// is named on `err` (exit code 1). Otherwise prints nothing and returns
// nothing; the window opens.
std::optional<int> AnswerInformationRequest(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err);

}  // namespace lpj
