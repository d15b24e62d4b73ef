// The console program: arguments, messages and exit codes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lpj {

// Exit codes.
constexpr int kExitOk = 0;           // the conversion ran (or no arguments, --help, --version)
constexpr int kExitUsage = 1;        // an unrecognised argument, or no -file:
constexpr int kExitFileMissing = 2;  // a -file: or -drc: name that is not a file
constexpr int kExitError = 3;        // the conversion failed
constexpr int kExitCheckErrors = 4;  // -check found an error (the dictionary was written)

// Runs the console program on `args` (without the program name); the
// findings of -check go to `err`. Errors of the conversion propagate; main
// reports them.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lpj
