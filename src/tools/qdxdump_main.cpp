// qdxdump: shows or checks a QDX dictionary (see tools/dump.h).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/dump.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = lpj::RunQdxDump(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
  } catch (const std::exception& error) {
    // Flushing first puts the output written so far ahead of the message when both streams go to
    // the same terminal.
    std::cout.flush();
    std::cerr << "qdxdump: " << error.what() << '\n';
    return lpj::kDumpUsage;
  }
}
