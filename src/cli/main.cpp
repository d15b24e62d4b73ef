// lpj2qdxbuild: converts a Lexora project into a QDX dictionary from a build script.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "app/signals.h"
#include "cli/command_line.h"

int main(int argc, char** argv) {
  lpj::InstallSignalHandlers();
  try {
    lpj::TApplicationRuntime runtime;
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = lpj::RunCommandLine(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "lpj2qdxbuild: " << error.what() << '\n';
    return lpj::kExitError;
  }
}
