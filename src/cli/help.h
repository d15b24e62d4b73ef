// lpj2qdxbuild's own lines: the banner, the usage lines and --help.
#pragma once

#include <ostream>

namespace lpj {

extern const char kUsageLine[];

void PrintBanner(std::ostream& out);
// The usage line and the line naming our options after it.
void PrintUsage(std::ostream& out);
// Banner, usage lines, every option, the exit codes.
void PrintHelp(std::ostream& out);

}  // namespace lpj
