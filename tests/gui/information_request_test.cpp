// lpj2qdx --help and --version: answered on standard output by the real
// program, with no display to open a window on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace lpj {
namespace {

using test::ChildOptions;
using test::ChildResult;

// The program without any display: no X server, no Wayland, and no platform
// chosen (the tests' own offscreen platform is not passed on).
ChildResult RunWithoutDisplay(const std::vector<std::string>& args) {
  ChildOptions options;
  options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  return test::RunChild(LPJ2QDX_GUI_EXE, args, options);
}

TEST(DesktopProgramArguments, HelpAndVersionNeedNoDisplay) {
  const std::string help = "lpj2qdx " LPJ2QDX_VERSION
                           " - converts Lexora projects (.lpj) into QDX dictionaries\n"
                           "Usage: lpj2qdx [PROJECT]\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-help"}, {"-h"}, {"-?"}, {"project.lpj", "--help"}}) {
    SCOPED_TRACE(args.back());
    ChildResult r = RunWithoutDisplay(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind(help, 0), 0u) << r.out;
    for (const char* option : {"PROJECT", "--help, -help, -h, -?", "--version, -version"})
      EXPECT_NE(r.out.find("\n  " + std::string(option) + "  "), std::string::npos) << option;
    EXPECT_EQ(r.err, "");
  }
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"-version"}}) {
    ChildResult r = RunWithoutDisplay(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "lpj2qdx " LPJ2QDX_VERSION "\n");
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
}  // namespace lpj
